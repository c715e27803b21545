/*
 * Builds node trees from layout files and checks the nodes, the log lines and the limits of the
 * loader, then drives a Button with touches. LayoutLoader parses a file, keeps the parsed copy and
 * makes new nodes from it at each call, building nested files along the way. A fault inside a file
 * costs one log line and the field or node it touches, while a missing or unreadable file gives no
 * tree. Some tests write their own files to a temporary directory and make it known to FileUtils
 * before loading.
 */
#include "LayoutFixture.h"

#include "engine/core/Sprite.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/Button.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/ParticleSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

class LayoutTest : public LayoutFixture {};

TEST_F(LayoutTest, BuildsEveryKindOfNodeWithTheFieldsOfTheFile) {
    std::unique_ptr<Node> root = LayoutLoader::createNode("Scene.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), (Size{960, 640}));
    EXPECT_EQ(root->getAnchorPoint(), (Vec2{0, 0})) << "nodes default to the corner";
    EXPECT_EQ(root->getPosition(), (Vec2{0, 0})) << "the game places the root";

    // The cast gives null both when the child is missing and when it is of another kind, so the
    // assertion checks the type and guards the lines below.
    auto* bg = dynamic_cast<Sprite*>(root->getChildByName("bg"));
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->getPictureName(), "box.png");
    EXPECT_EQ(bg->getContentSize(), (Size{40, 20})) << "a sprite takes its picture's size";
    EXPECT_EQ(bg->getAnchorPoint(), (Vec2{0.5, 0.5}));
    EXPECT_EQ(bg->getPosition(), (Vec2{480, 320}));
    EXPECT_EQ(bg->getScaleX(), 2);
    EXPECT_EQ(bg->getScaleY(), 3);
    EXPECT_EQ(bg->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(bg->getOpacity(), 128);
    EXPECT_EQ(bg->getBlendMode(), BlendMode::Additive);

    auto* hero = dynamic_cast<Sprite*>(root->getChildByName("hero"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->getContentSize(), (Size{80, 10})) << "a given size wins over the picture's";
    EXPECT_EQ(hero->getAnchorPoint(), (Vec2{0, 1}));
    EXPECT_EQ(hero->getRotation(), 15);
    EXPECT_EQ(hero->getBlendMode(), BlendMode::Alpha);

    // The group is hidden in the file, yet its children must still be built.
    Node* group = root->getChildByName("group");
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->isVisible());
    EXPECT_TRUE(dynamic_cast<Sprite*>(group->getChildByName("eye")));

    auto* button = dynamic_cast<Button*>(root->getChildByName("play"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getContentSize(), (Size{40, 20}));
    EXPECT_EQ(button->getPosition(), (Vec2{480, 120}));

    auto* sparkle = dynamic_cast<ParticleSystem*>(root->getChildByName("sparkle"));
    ASSERT_TRUE(sparkle);
    EXPECT_TRUE(sparkle->isActive());
    EXPECT_EQ(sparkle->getPosition(), (Vec2{100, 100}));

    // The nested instance is the other file's root with the entry's fields laid over it.
    Node* girl = root->getChildByName("girl");
    ASSERT_TRUE(girl);
    EXPECT_EQ(girl->getPosition(), (Vec2{700, 300}));
    EXPECT_EQ(girl->getScale(), 0.5) << "fields the entry leaves out keep the nested file's";
    EXPECT_EQ(girl->getContentSize(), (Size{200, 300}));
    EXPECT_EQ(girl->getLocalZOrder(), 2);
    EXPECT_TRUE(girl->getChildByName("eyeL"));

    // Children are kept in z order: the particle (z -1) first, the girl (z 2) last.
    const auto& kids = root->getChildren();
    ASSERT_EQ(kids.size(), 6u);
    EXPECT_EQ(kids.front()->getName(), "sparkle");
    EXPECT_EQ(kids.back()->getName(), "girl");
    // The message after the check is evaluated on failure alone, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(LayoutTest, LogsEveryFileBuiltNestedOnesToo) {
    ASSERT_TRUE(LayoutLoader::createNode("Scene.csb"));
    ASSERT_TRUE(LayoutLoader::createNode("Scene.csb"));
    auto loaded = events("layout");
    // Two builds of two files make four events. The second build is logged too, so the events
    // count what is built and not what is parsed, and the outer file comes before the one it
    // nests.
    ASSERT_EQ(loaded.size(), 4u);
    std::vector<std::string> files;
    for (auto* e : loaded) {
        files.push_back(EventLog::toText(*e->find("file")));
    }
    EXPECT_EQ(files, (std::vector<std::string>{"Scene.csb", "Girl.csb", "Scene.csb", "Girl.csb"}));
}

namespace {
// Counts the node itself and everything below it, so a tree without children gives 1. The cap in
// the next test is compared with this number, root included.
std::size_t countNodes(const Node& node) {
    std::size_t n = 1;
    for (const auto& child : node.getChildren()) {
        n += countNodes(*child);
    }
    return n;
}
} // namespace

// Six levels of ten nested instances would be 111111 nodes (eight levels, a hundred
// million): one instance stops at its cap with one line, and a smaller one is built whole.
TEST_F(LayoutTest, NestedInstancesStopAtTheNodeCapWithOneLine) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("layout_fanout_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (int level = 0; level < 6; ++level) {
        std::string children;
        // The condition on the level leaves the last file, Fan5, without children, which ends the
        // chain. From there each level holds ten of the next plus itself: Fan5 is 1 node, Fan4 is
        // 11, Fan3 is 111, and Fan0 would be 111111.
        for (int i = 0; level < 5 && i < 10; ++i) {
            children += std::string(i ? "," : "") + "{\"type\":\"layout\",\"name\":\"n" + std::to_string(i) +
                        "\",\"file\":\"Fan" + std::to_string(level + 1) + ".csb\"}";
        }
        std::ofstream(dir / ("Fan" + std::to_string(level) + ".csb"))
            << "{\"format\":\"dawnmeadow-layout\",\"root\":{\"name\":\"l" << level << "\",\"children\":["
            << children << "]}}";
    }
    FileUtils::getInstance().addSearchPath(dir.string());

    auto whole = LayoutLoader::createNode("Fan3.csb");
    ASSERT_TRUE(whole);
    EXPECT_EQ(countNodes(*whole), 111u);
    EXPECT_TRUE(logLines.empty()) << logLines.front();

    auto capped = LayoutLoader::createNode("Fan0.csb");
    ASSERT_TRUE(capped);
    // The count stops on the cap exactly, and what was built up to then is kept and returned.
    EXPECT_EQ(countNodes(*capped), 10000u);
    // Many nested files are left out, but the outermost one reports it once, so a runaway layout
    // cannot flood the log.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "layout Fan0.csb: more than 10000 nodes; the rest is left out");
    // The cap is for one instance: the next one builds whole again.
    EXPECT_EQ(countNodes(*LayoutLoader::createNode("Fan4.csb")), 11u);
    fs::remove_all(dir);
}

TEST_F(LayoutTest, AFileIsParsedOnceAndBuiltAgainFromTheParsedCopy) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(DAWN_BINARY_DIR) / "layout-cache-test";
    fs::create_directories(dir);
    // Overwriting is needed because the test spoils this copy further down, and a run that stopped
    // early would leave the spoiled one behind.
    fs::copy_file(DAWN_SOURCE_DIR "/tests/fixtures/layout/NoTimeline.csb", dir / "Once.csb",
                  fs::copy_options::overwrite_existing);
    FileUtils::getInstance().setDefaultResourceRootPath(dir.string());

    auto first = LayoutLoader::createNode("Once.csb");
    ASSERT_TRUE(first);
    // The file on disk is now unreadable as JSON, so a second build can succeed only from the
    // parsed copy.
    std::ofstream(dir / "Once.csb") << "{ not json";
    auto second = LayoutLoader::createNode("Once.csb");
    ASSERT_TRUE(second) << "the file was read again";
    EXPECT_EQ(second->getName(), "solo");
    // The parsed data is shared between builds but the nodes are not: each caller owns a tree of
    // its own.
    EXPECT_NE(first.get(), second.get());
    fs::remove_all(dir);
}

TEST_F(LayoutTest, PicturesNamedAheadComeFromNodesNestedFilesAndTimelineKeysEachOnce) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("layout_pictures_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A picture only a timeline key names, and a nested file that nests its parent.
    std::ofstream(dir / "Later.csb")
        << "{\"format\":\"dawnmeadow-layout\",\"root\":{\"name\":\"r\",\"children\":["
           "{\"type\":\"sprite\",\"name\":\"s\",\"picture\":\"box.png\"},"
           "{\"type\":\"layout\",\"name\":\"n\",\"file\":\"Scene.csb\"},"
           "{\"type\":\"layout\",\"name\":\"l\",\"file\":\"Loop.csb\"}]},"
           "\"timeline\":{\"fps\":60,\"duration\":10,\"tracks\":[{\"node\":\"s\",\"property\":\"picture\","
           "\"keys\":[{\"frame\":0,\"value\":\"box.png\"},{\"frame\":5,\"value\":\"later.png\"}]}]}}";
    FileUtils::getInstance().addSearchPath(dir.string());

    std::vector<std::string> names = LayoutLoader::pictureNames("Later.csb");
    // Sorted so that the comparison does not depend on the order in which the files are walked.
    std::sort(names.begin(), names.end());
    // box.png is named by a node and by a timeline key and still appears once; later.png comes
    // from a key alone. The other three come through the nested files, and the file that nests
    // itself must not keep the search going.
    EXPECT_EQ(names,
              (std::vector<std::string>{"box.png", "boxDown.png", "later.png", "star.png", "tall.png"}));
    // Asking ahead for a file that is not there gives an empty list without a log line, unlike
    // createNode(), which reports it.
    EXPECT_TRUE(LayoutLoader::pictureNames("Missing.csb").empty());
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    fs::remove_all(dir);
}

// One expected fault: the file to load, whether a tree still comes back, and the texts that must
// stand together on a single line.
struct LoaderError {
    const char* file;
    bool loads;
    std::vector<std::string> pieces; // all on one log line
};

TEST_F(LayoutTest, BadFilesAndFieldsGiveOneLineNamingFileNodeAndFault) {
    const LoaderError cases[] = {
        {"Missing.csb", false, {"Missing.csb", "missing"}},
        {"BadJson.csb", false, {"BadJson.csb", "bad JSON", "line"}},
        {"BadFields.csb", true, {"BadFields.csb", "node \"a/b\"", "\"position\""}},
        {"BadFields.csb", true, {"BadFields.csb", "node \"c\"", "unknown type \"widget\""}},
        {"BadFields.csb", true, {"BadFields.csb", "node \"d\"", "\"opacity\""}},
        {"BadFields.csb", true, {"BadFields.csb", "timeline", "animation \"backwards\""}},
        {"BadFields.csb", true, {"BadFields.csb", "timeline", "unknown property \"wobble\""}},
        {"BadFields.csb", true, {"BadFields.csb", "timeline", "key #0", "\"value\""}},
        {"BadFields.csb", true, {"BadFields.csb", "node \"lost/e\"", "gone.png", "missing"}},
        {"BadFields.csb", true, {"BadFields.csb", "node \"lost/f\"", "gone.plist", "missing"}},
        {"BadFields.csb", true, {"BadFields.csb", "node \"lost/g\"", "Gone.csb", "missing"}},
        {"Loop.csb", true, {"Loop.csb", "node \"again\"", "contains itself"}},
    };
    for (const auto& c : cases) {
        // Each row starts with no parsed copy and an empty log. Nine rows load the same file, so
        // lines kept from the row before would be found twice and break the count of one.
        LayoutFile::clearCache();
        logLines.clear();
        auto node = LayoutLoader::createNode(c.file);
        EXPECT_EQ(bool(node), c.loads) << c.file;
        std::vector<std::string> found;
        for (const auto& line : logLines) {
            bool all = true;
            for (const auto& p : c.pieces) {
                // A line counts only if it holds all the pieces, so a file name on one line and
                // the fault on another do not pass for a match.
                all = all && line.find(p) != std::string::npos;
            }
            if (all) {
                found.push_back(line);
            }
        }
        EXPECT_EQ(found.size(), 1u) << c.file << ": " << c.pieces.back();
    }
}

TEST_F(LayoutTest, ABadFieldLeavesItsDefaultAndTheRestLoads) {
    auto root = LayoutLoader::createNode("BadFields.csb");
    ASSERT_TRUE(root);
    // These are the nine faults that the table above lists for this file, one line each and
    // nothing more.
    EXPECT_EQ(logLines.size(), 9u) << "one line a fault";
    Node* b = root->findDescendant("b");
    // The sprite's position is at fault, not its type, so it is still a Sprite and stays at the
    // origin.
    ASSERT_TRUE(dynamic_cast<Sprite*>(b));
    EXPECT_EQ(b->getPosition(), (Vec2{0, 0}));
    Node* c = root->getChildByName("c");
    ASSERT_TRUE(c) << "an unknown type is built as a plain node";
    EXPECT_EQ(c->getPosition(), (Vec2{3, 4}));
    EXPECT_TRUE(c->getChildByName("inner"));
    Node* d = root->getChildByName("d");
    ASSERT_TRUE(d);
    // The faulty opacity falls back to 255, while the position of the same node is still read.
    EXPECT_EQ(d->getOpacity(), 255);
    EXPECT_EQ(d->getPosition(), (Vec2{7, 8}));
    EXPECT_EQ(root->getChildByName("ok")->getPosition(), (Vec2{9, 10}));
    auto* f = dynamic_cast<ParticleSystem*>(root->findDescendant("f"));
    ASSERT_TRUE(f);
    // Without its particle file the system exists but does not run, so code that looks it up by
    // name still finds it.
    EXPECT_FALSE(f->isActive());
    EXPECT_TRUE(root->findDescendant("g")) << "a missing nested file leaves an empty node";
    // release() passes ownership to the test, which deletes the tree at the end. The early return
    // of the assertion happens only for null, when there is nothing to delete.
    Node* loop = LayoutLoader::createNode("Loop.csb").release();
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->getChildByName("again"));
    // The inner instance is built as an empty node, which stops the file from nesting itself
    // without end.
    EXPECT_EQ(loop->getChildByName("again")->getChildrenCount(), 0u);
    delete loop;
}

// Buttons: claim a touch inside their box and report it.
class ButtonTest : public LayoutFixture {
protected:
    // Puts a button on the layer and a listener on the layer itself. The button is the layer's
    // child and so is asked first; behindBegan therefore counts the touches that it let through.
    void SetUp() override {
        LayoutFixture::SetUp();
        auto b = Button::create("box.png", "boxDown.png");
        b->setPosition(100, 100); // box from (80, 90) to (120, 110)
        b->setHandler([this](Button*, Button::Event e) { got.push_back(e); });
        // The layer takes ownership, and the plain pointer it returns is what the tests use.
        button = layer->addChild(std::move(b));
        auto behind = TouchListener::create();
        behind->onTouchBegan = [this](Touch*, engine::Event*) {
            ++behindBegan;
            return true;
        };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(std::move(behind),
                                                                                            layer);
    }
    // One Touch object serves all phases, moved to the new point each time, so the dispatcher sees
    // a single finger travelling and not a new touch for each phase.
    void touch(EventDispatcher::TouchPhase phase, Vec2 at) {
        m_touch.moveTo(at, at);
        Director::getInstance().getEventDispatcher().dispatchTouch(phase, m_touch);
    }
    using Phase = EventDispatcher::TouchPhase;
    Button* button = nullptr;
    std::vector<Button::Event> got;
    int behindBegan = 0;

private:
    Touch m_touch{1, {}, {}};
};

TEST_F(ButtonTest, ATouchInsideIsClaimedAndReportedToTheEnd) {
    using E = Button::Event;
    touch(Phase::Began, {85, 95});
    EXPECT_EQ(behindBegan, 0) << "the claimed touch is swallowed";
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->getPictureName(), "boxDown.png");
    touch(Phase::Moved, {90, 100});
    touch(Phase::Ended, {90, 100});
    EXPECT_EQ(got, (std::vector<E>{E::Press, E::Move, E::Release}));
    EXPECT_EQ(button->getPictureName(), "box.png");

    got.clear();
    // One unit inside the top right corner at (120, 110), so the whole box must react and not just
    // its middle.
    touch(Phase::Began, {119, 109});
    touch(Phase::Moved, {300, 300});
    EXPECT_EQ(button->getPictureName(), "box.png") << "not pressed-looking while the finger is off it";
    touch(Phase::Ended, {300, 300});
    EXPECT_EQ(got, (std::vector<E>{E::Press, E::Move, E::Cancel})) << "lifted outside";

    got.clear();
    touch(Phase::Began, {100, 100});
    // The point is still inside the button, but a touch broken off by the system must end in
    // Cancel and not count as a click.
    touch(Phase::Cancelled, {100, 100});
    EXPECT_EQ(got, (std::vector<E>{E::Press, E::Cancel}));
}

TEST_F(ButtonTest, OutsideDisabledOrHiddenItLetsTheTouchThrough) {
    // One unit past the right edge at 120, the counterpart of the press just inside the corner in
    // the test above.
    touch(Phase::Began, {121, 100});
    touch(Phase::Ended, {121, 100});
    button->setEnabled(false);
    touch(Phase::Began, {100, 100});
    touch(Phase::Ended, {100, 100});
    // Enabled again, so that in the last case the hidden layer is the one reason left for the
    // button to ignore the touch.
    button->setEnabled(true);
    // The parent is hidden and not the button itself, so the button has to take its ancestors'
    // visibility into account.
    layer->setVisible(false);
    touch(Phase::Began, {100, 100});
    touch(Phase::Ended, {100, 100});
    EXPECT_TRUE(got.empty());
    // One touch for each case: outside, disabled and hidden. The listener behind still hears the
    // third although its layer is hidden.
    EXPECT_EQ(behindBegan, 3);
}

} // namespace
