/*
 * Carries text between C++ and the app's Java class. init stores the VM and a global reference to
 * the class in two atomics and registers send with JavaBridge; send later reads both on whatever
 * thread it is called from, attaching that thread first if the VM does not know it. Text crosses
 * as UTF-16 in both directions, through toJava on the way out and toUtf8 on the way in. Until init
 * has run, send finds no VM and drops its message.
 */
#include "engine/platform/android/JniBridge.h"

#include "engine/platform/JavaBridge.h"
#include "engine/services/Log.h"

#include <atomic>

namespace engine {

namespace {

constexpr const char* kMethodName = "RecieveCppMessage";
constexpr const char* kMethodSignature = "(Ljava/lang/String;)V";

std::atomic<JavaVM*> g_vm{nullptr};
std::atomic<jclass> g_class{nullptr};

// Detaches, when the thread ends, a thread that send() attached.
struct Attachment {
    // Stays null on a thread that was already attached when it got here, so its end leaves that
    // attachment to whoever made it.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local Attachment t_attachment;

// A JNIEnv is valid only on its own thread, so it is asked for on each call and not stored. Null
// means there is no VM or the thread could not be attached.
JNIEnv* currentEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return env;
    }
    if (state != JNI_EDETACHED) {
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("dawnmeadow-native"), nullptr};
#ifdef __ANDROID__
    jint attached = vm->AttachCurrentThread(&env, &args);
#else
    jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
    if (attached != JNI_OK) {
        return nullptr;
    }
    t_attachment.vm = vm;
    return env;
}

// Example: U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += char16_t(c);
    } else {
        // Example: U+1F600 leaves 0xF600, whose top ten bits give D83D and low ten bits DE00.
        c -= 0x10000;
        out += char16_t(0xD800 + (c >> 10));
        out += char16_t(0xDC00 + (c & 0x3FF));
    }
}

// Java strings go through UTF-16 rather than the JNI "modified UTF-8", which writes
// characters beyond the BMP as surrogate pairs that a JSON parser rejects. Broken
// sequences either way become U+FFFD.
std::u16string toUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = text[i];
        // 0 marks a byte that cannot start a sequence: a stray continuation byte, or F8 and above.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // The length is checked first so that the loop never reads past the end of a cut-off
        // sequence.
        bool ok = length > 0 && i + length <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            unsigned char next = text[i + k];
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // The least code point each length may encode, indexed by length. C0 80 decodes to 0,
        // below 0x80, and is refused as overlong.
        static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && c >= kShortest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        appendUtf16(out, ok ? c : 0xFFFD);
        // After a bad sequence only one byte is skipped, so E2 41 gives U+FFFD and then "A".
        i += ok ? length : 1;
    }
    return out;
}

} // namespace

void JniBridge::init(JavaVM* vm, JNIEnv* env, jclass bridgeClass) {
    g_vm.store(vm);
    JavaBridge::setSender(send);
    if (g_class.load()) {
        return;
    }
    jclass local = bridgeClass ? nullptr : env->FindClass(kClassName);
    if (!bridgeClass && !local) {
        // Not loaded by the app yet; the init call brings it.
        env->ExceptionClear();
        return;
    }
    // A local reference ends with the native call and belongs to one thread; send needs one that
    // outlives both.
    auto global = static_cast<jclass>(env->NewGlobalRef(bridgeClass ? bridgeClass : local));
    if (local) {
        env->DeleteLocalRef(local);
    }
    jclass none = nullptr;
    // Two threads can both get past the load above. The first to store wins, and the other gives
    // its reference back.
    if (!g_class.compare_exchange_strong(none, global)) {
        env->DeleteGlobalRef(global);
    }
}

void JniBridge::send(const std::string& text) {
    JNIEnv* env = currentEnv();
    if (!env) {
        Log::print("bridge: no Java VM on this thread, message dropped");
        return;
    }
    jclass local = nullptr;
    jclass cls = g_class.load();
    if (!cls) {
        // A class found here serves this message only; it is not stored in g_class.
        cls = local = env->FindClass(kClassName);
    }
    if (!cls) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        Log::print("bridge: no Java class %s, message dropped", kClassName);
        return;
    }
    jmethodID method = env->GetStaticMethodID(cls, kMethodName, kMethodSignature);
    if (!method) {
        env->ExceptionClear();
        Log::print("bridge: no Java method %s%s, message dropped", kMethodName, kMethodSignature);
    } else {
        if (jstring jtext = toJava(env, text)) {
            env->CallStaticVoidMethod(cls, method, jtext);
            env->DeleteLocalRef(jtext);
        }
        // Covers both a string that could not be created and an exception thrown by the Java
        // method.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            Log::print("bridge: the Java side failed on a message");
        }
    }
    if (local) {
        env->DeleteLocalRef(local);
    }
}

jstring JniBridge::toJava(JNIEnv* env, const std::string& text) {
    std::u16string units = toUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

std::string JniBridge::toUtf8(JNIEnv* env, jstring text) {
    if (!text) {
        return {};
    }
    jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        env->ExceptionClear();
        return {};
    }
    std::string out;
    out.reserve(std::size_t(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t c = units[i];
        bool high = c >= 0xD800 && c <= 0xDBFF;
        // The bounds test comes before the look ahead. D83D DE00 joins to 0x10000 + 0xF400 + 0x200
        // = U+1F600, and the extra step of i uses up the second half.
        if (high && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    env->ReleaseStringChars(text, units);
    return out;
}

} // namespace engine
