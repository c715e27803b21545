/*
 * Turns the program's arguments into an Options value, or into one line of error text at the first
 * argument it can't accept. A single left-to-right pass sets switches at once; an option that
 * takes a value also consumes the next argument, which is screened for control characters and then
 * checked by that option's own branch. Rules that involve several options are tested after the
 * loop, when their order no longer matters. The help text is built separately, so an option added
 * to the parser has to be added there by hand.
 */
#include "runner/Options.h"

#include "runner/ScriptParser.h"

#include <algorithm>
#include <charconv>

namespace runner {

namespace {

// Reads the whole string as a decimal integer or gives nothing. from_chars skips no spaces and
// takes no leading plus, and the comparison of ptr with end rejects leftovers: "12" gives 12,
// while "12px", " 12", "+12" and a number too big for T give nothing.
template <class T> std::optional<T> toInteger(const std::string& s) {
    T v{};
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return v;
}

// The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 paths, would otherwise
// be negative and count as control characters.
bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

} // namespace

// Takes the scene count so that the range shown for --scene is the one parse checks against.
std::string Options::usage(int sceneCount) {
    return "usage: dawnmeadow [options]\n"
           "  --headless             run without a window on a simulated clock (needs --script)\n"
           "  --sdl-software         draw headless frames with SDL's software renderer (the\n"
           "                         reference the compositor is checked against)\n"
           "  --script FILE          play an automation script (also in a window)\n"
           "  --events FILE          write the event log, one JSON object a line\n"
           "  --record FILE          write the session as a script that replays it (F12 adds a screenshot)\n"
           "  --data-dir DIR         the writable folder (default $XDG_DATA_HOME/dawnmeadow)\n"
           "  --assets DIR           the asset folder (default: assets next to the program)\n"
           "  --seed N               seed of the random draws\n"
           "  --scene N              start in scene N (1 to " +
           std::to_string(sceneCount) +
           ")\n"
           "  --list-scenes          list the mini-game scenes, one a line: number, short name,\n"
           "                         class and title, separated by tabs, and exit\n"
           "  --promo-server URL     the promotion web server (http or https)\n"
           "  --ads on|off           whether the Java-side stand-in answers ad requests\n"
           "  --banner-height PX     the banner height the stand-in reports\n"
           "  --interstitial timed|tapped  the stand-in's interstitial closes by itself (headless\n"
           "                         default) or on its close button (window default)\n"
           "  --app game|demo|adtest what to run (default game)\n"
           "  --window WxH           the window's size in pixels (default 960x640; a phone's 2400x1080)\n"
           "  --verbose              echo the game's debug lines to standard error\n"
           "  --help                 show this and exit\n";
}

std::optional<Options> Options::parse(const std::vector<std::string>& args, int sceneCount,
                                      std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Parsing goes on after --help, so a bad argument further along still ends in an error
        // instead of the help.
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            continue;
        }
        if (flag == "--list-scenes") {
            o.listScenes = true;
            continue;
        }
        if (flag == "--headless") {
            o.headless = true;
            continue;
        }
        if (flag == "--verbose") {
            o.verbose = true;
            continue;
        }
        if (flag == "--sdl-software") {
            o.sdlSoftware = true;
            continue;
        }
        // This list decides which flags consume a value, and the chain of branches below stores
        // it. A flag needs an entry in both: without a branch its value would be swallowed
        // silently, without an entry it is reported as unknown.
        static const char* const withValue[] = {
            "--script",       "--events", "--data-dir",      "--assets", "--seed",         "--scene", "--ads",
            "--promo-server", "--app",    "--banner-height", "--record", "--interstitial", "--window"};
        bool known = false;
        for (const char* f : withValue) {
            known = known || flag == f;
        }
        if (!known) {
            error =
                (flag.starts_with("-") ? "unknown option " : "unexpected argument ") + flag + " (see --help)";
            return std::nullopt;
        }
        if (i + 1 == args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like, so "--script --headless" names a
        // script file called --headless. Moving i on keeps the loop from reading the value as a
        // flag.
        const std::string& value = args[++i];
        // Fills error and returns nullopt, so that a branch can reject its value with a single
        // return statement.
        auto bad = [&](const char* expected) {
            error = flag + ": " + expected + ", not " + ScriptParser::quoted(value);
            return std::nullopt;
        };
        // A line break in a path or address would break the recording's header, and a
        // message, into lines.
        if (std::any_of(value.begin(), value.end(), isControl)) {
            return bad("expected no control characters");
        }
        if (flag == "--script" || flag == "--events" || flag == "--data-dir" || flag == "--assets" ||
            flag == "--record") {
            if (value.empty()) {
                return bad("expected a path");
            }
            // The last arm has no test of its own: a path flag added to the condition above but
            // not here would overwrite dataDir.
            std::string& slot = flag == "--script"   ? o.script
                                : flag == "--events" ? o.events
                                : flag == "--assets" ? o.assets
                                : flag == "--record" ? o.record
                                                     : o.dataDir;
            slot = value;
        } else if (flag == "--seed") {
            o.seed = toInteger<long>(value);
            if (!o.seed) {
                return bad("expected a whole number");
            }
        } else if (flag == "--scene") {
            o.scene = toInteger<int>(value);
            // The value is stored before its range is checked; that does no harm because a failure
            // returns nothing and o is dropped.
            if (!o.scene || *o.scene < 1 || *o.scene > sceneCount) {
                error = flag + ": expected a scene number from 1 to " + std::to_string(sceneCount) +
                        ", not " + ScriptParser::quoted(value);
                return std::nullopt;
            }
        } else if (flag == "--banner-height") {
            o.bannerHeight = toInteger<int>(value);
            if (!o.bannerHeight || *o.bannerHeight < 0) {
                return bad("expected a height in pixels (0 or more)");
            }
        } else if (flag == "--ads") {
            if (value != "on" && value != "off") {
                return bad("expected on or off");
            }
            o.ads = value == "on" ? Ads::On : Ads::Off;
        } else if (flag == "--interstitial") {
            if (value != "timed" && value != "tapped") {
                return bad("expected timed or tapped");
            }
            o.interstitial = value == "timed" ? Interstitial::Timed : Interstitial::Tapped;
        } else if (flag == "--app") {
            if (value == "game") {
                o.app = App::Game;
            } else if (value == "demo") {
                o.app = App::Demo;
            } else if (value == "adtest") {
                o.app = App::AdTest;
            } else {
                return bad("expected game, demo or adtest");
            }
        } else if (flag == "--window") {
            // "2400x1080" splits at index 4 into "2400" and "1080". Without an x the height is
            // nothing, and a second x stays in the height's text, where toInteger rejects it. Each
            // side must be from 1 to 16384.
            std::size_t x = value.find('x');
            auto w = toInteger<int>(value.substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : toInteger<int>(value.substr(x + 1));
            if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) {
                return bad("expected a size WxH in pixels, as 2400x1080");
            }
            o.windowWidth = *w;
            o.windowHeight = *h;
        } else if (flag == "--promo-server") {
            if (!value.starts_with("http://") && !value.starts_with("https://")) {
                return bad("expected an http:// or https:// address");
            }
            o.promoServer = value;
        }
    }
    // Checked after the loop so that --script may come before or after --headless. Help and the
    // scene list are exempt, since they need no script.
    if (o.headless && o.script.empty() && !o.help && !o.listScenes) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    return o;
}

} // namespace runner
