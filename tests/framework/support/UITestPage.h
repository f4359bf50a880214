#pragma once

#include "framework/ui/UIBasePage.h"

#include <string>
#include <vector>

namespace KorvoFramework::Testing {

// The page of the sample templates under assets/AddressAssets/Tests/UI: records the calls the
// page manager makes, as "<object name> <call>", into the log the test gives it.
class UITestPage : public UI::UIBasePage {
public:
    static inline std::vector<std::string>* log = nullptr;

    Objects lastObjects;
    int creates = 0;

    void OnCreate(const Objects& objects) override {
        UIBasePage::OnCreate(objects);
        lastObjects = objects;
        ++creates;
        Record("OnCreate");
    }
    void OnClose() override { Record("OnClose"); }
    void OnPause() override { Record("OnPause"); }
    void OnResume() override {
        UIBasePage::OnResume();
        Record("OnResume");
    }

    static void DeclareFields(Engine::FieldList<UITestPage>& fields) { UIBasePage::DeclareFields(fields); }

private:
    void Record(const std::string& call) const {
        if (log)
            log->push_back(GetGameObject().Name() + " " + call);
    }
};

} // namespace KorvoFramework::Testing
