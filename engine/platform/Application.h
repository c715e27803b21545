#pragma once

namespace engine {

// The game side of the platform: told when launching has finished and when the app goes
// to the background and comes back.
class Application {
public:
    struct ContextAttributes {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    };

    virtual ~Application() = default;
    // Before the view exists.
    virtual void initGLContextAttrs() {}
    const ContextAttributes& getContextAttributes() const { return m_attributes; }
    void setContextAttributes(const ContextAttributes& a) { m_attributes = a; }

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

private:
    ContextAttributes m_attributes;
};

} // namespace engine
