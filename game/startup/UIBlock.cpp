/*
 * Keeps one counted overlay per main loop for blocking requests. OnRequest and OnResponse ignore
 * requests that do not block.
 */
#include "game/startup/UIBlock.h"

#include "engine/core/MainLoop.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIManager.h"

namespace Tesselle {
namespace {

// The open overlay belongs to the loop, as everything else does.
struct OpenOverlay {
    explicit OpenOverlay(Engine::MainLoop&) {}
    Engine::Ref<UIBlock> instance;
};

OpenOverlay& Current() {
    return Engine::MainLoop::Get().Service<OpenOverlay>();
}

} // namespace

UIBlock* UIBlock::Instance() {
    return Current().instance.Get();
}

void UIBlock::OnRequest(bool withBlock) {
    if (withBlock)
        OpenBlock();
}

void UIBlock::OnResponse(bool withBlock) {
    if (withBlock)
        CloseBlock();
}

void UIBlock::OpenBlock() {
    if (!Instance())
        KorvoFramework::UI::UIManager::Instance()->OpenResourcesUI(ResourcePath, nullptr, {});
    // Looked up again because OnCreate registers the new overlay during opening; if none was
    // registered, nothing is counted.
    if (UIBlock* block = Instance())
        ++block->m_showCount;
}

void UIBlock::CloseBlock() {
    UIBlock* block = Instance();
    if (!block)
        return;
    // Two overlapping requests raise the count to 2; the first answer leaves 1 and the second
    // reaches 0 and closes.
    if (--block->m_showCount <= 0)
        block->Close();
}

void UIBlock::OnCreate(const KorvoFramework::Objects& objects) {
    UIBasePage::OnCreate(objects);
    m_showCount = 0;
    Current().instance = this;
}

void UIBlock::OnClose() {
    UIBasePage::OnClose();
    // Clears the slot only if it still holds this overlay, so a newer one stays registered.
    if (Current().instance.Get() == this)
        Current().instance = nullptr;
}

} // namespace Tesselle
