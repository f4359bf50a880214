#pragma once

#include <string>

namespace Engine {

// The clipboard: the desktop's own once SDL's video is up (a window exists), otherwise one
// kept in the process, so copy and paste still work headless and in tests. Main thread only.
class SystemClipboard {
public:
    std::string Text() const;
    void SetText(const std::string& text);

private:
    std::string m_Text;
};

} // namespace Engine
