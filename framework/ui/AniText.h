#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace KorvoFramework::UI {

// A text that cycles through its phrases ("Loading.", "Loading..", ...), each shown for just
// over `interval` seconds of game time.
class AniText : public Engine::Component {
public:
    std::vector<std::string> descriptions;
    float interval = 0.5f;

    int NowIndex() const { return nowIndex; }

    static void DeclareFields(Engine::FieldList<AniText>& fields);

protected:
    void Awake() override;
    void Update() override;

private:
    float m_TimePast = 0;
    int nowIndex = 0;
    Engine::Ref<Engine::Text> m_Text;
};

} // namespace KorvoFramework::UI
