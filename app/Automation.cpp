/*
 * Drives the game from a stream of JSON lines: Run reads a line, Execute looks its "cmd" up in a
 * table of handlers, and the handler fills in the answer that is written back. Handlers report
 * trouble by throwing, and Execute alone turns that into an error answer. What they know of the
 * game comes through GameProbe, while presses, typing and drawing go through the main loop's
 * services. Handlers that name an object first find it with Resolve, and both kinds of press end
 * in PressAt.
 */
#include "app/Automation.h"

#include "app/GameProbe.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sdk/desktop/DesktopAdOverlay.h"

#include <SDL_video.h>

#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>

namespace Tesselle::App {

namespace {

// A command that cannot be carried out: its message becomes the answer's "error".
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A null field counts as missing. The result refers into `command`, so it must not outlive it.
const nlohmann::json& Field(const nlohmann::json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end() || it->is_null())
        throw CommandError(std::string("missing \"") + name + "\"");
    return *it;
}

// The comparison is negated so that NaN, which compares false with everything, is refused along
// with negative numbers.
double Milliseconds(const nlohmann::json& command, const char* name) {
    const nlohmann::json& value = Field(command, name);
    if (!value.is_number() || !(value.get<double>() >= 0) || !std::isfinite(value.get<double>()))
        throw CommandError(std::string("\"") + name + "\" must be a number of milliseconds, 0 or more");
    return value.get<double>();
}

// No object gives an empty string, so a press that hits nothing answers "hit" with "".
std::string PathOf(const Engine::GameObject* object) {
    return object ? object->Path() : std::string();
}

// The first object below `root` (depth first) called `name`.
Engine::GameObject* FindDescendant(const Engine::GameObject& root, std::string_view name) {
    // A child's whole subtree is searched before its next sibling, so a match deep under the first
    // child wins over a second child with that name.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Engine::GameObject* child = root.Child(i);
        if (child->Name() == name)
            return child;
        if (Engine::GameObject* below = FindDescendant(*child, name))
            return below;
    }
    return nullptr;
}

// Each name of `path` is looked for below the object the previous one found, so a path names
// the objects a person sees ("UIGameFailPopup/ContinueBtn") without the layout groups between.
Engine::GameObject* FindByNames(Engine::GameObject& root, std::string_view path) {
    // For "A/B" the first turn takes "A" and leaves "B"; the second finds no slash, takes "B" and
    // leaves nothing, which ends the loop. There is no going back: if the first "A" has no "B"
    // below it, the result is null even when another "A" has one.
    Engine::GameObject* at = &root;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty names are skipped, so "A//B" and "A/B/" find the same object as "A/B".
        if (!name.empty())
            at = FindDescendant(*at, name);
    }
    return at;
}

} // namespace

// Only references are kept, so the loop and the probe must outlive this object.
Automation::Automation(Engine::MainLoop& loop, GameProbe& game) : m_Loop(loop), m_Game(game) {
    // Wraps a member function as a table entry. The wrapper captures `this`, so a copied
    // Automation would carry commands that still act on the original.
    auto bind = [this](void (Automation::*method)(const nlohmann::json&, Answer&)) {
        return [this, method](const nlohmann::json& command, Answer& answer) {
            (this->*method)(command, answer);
        };
    };
    m_Commands = {
        {"state", bind(&Automation::State)},      {"advance", bind(&Automation::Advance)},
        {"idle", bind(&Automation::Idle)},        {"tap", bind(&Automation::Tap)},
        {"click", bind(&Automation::Click)},      {"text", bind(&Automation::ReadText)},
        {"type", bind(&Automation::Type)},        {"board", bind(&Automation::Board)},
        {"buttons", bind(&Automation::Buttons)},  {"screenshot", bind(&Automation::Screenshot)},
        {"quit", bind(&Automation::Quit)},        {"clipboard", bind(&Automation::Clipboard)},
        {"back", bind(&Automation::Back)},        {"window", bind(&Automation::Window)},
        {"close_ad", bind(&Automation::CloseAd)},
    };
}

// The status is 0 however many commands fail; a failure shows only in its own answer.
int Automation::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!m_Quit && std::getline(in, line)) {
        // Blank lines get no answer. The "\r" covers input with Windows line ends, where getline
        // leaves it on the line.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // An indent of -1 keeps the answer on one line, with line breaks inside strings escaped.
        // Text that is not valid UTF-8 gets replacement characters, since dump() would otherwise
        // throw here, outside Execute's try block.
        out << Execute(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // The other side may wait for this answer before it sends its next command, so it cannot
        // stay in the buffer.
        out.flush();
    }
    if (!m_Quit)
        m_Game.Save(); // the end of input quits as "quit" does
    return 0;
}

// "ok" is set first because the ordered JSON type keeps insertion order, which puts it at the
// front of each answer.
Automation::Answer Automation::Execute(const std::string& line) {
    Answer answer;
    answer["ok"] = true;
    try {
        nlohmann::json command = nlohmann::json::parse(line);
        if (!command.is_object())
            throw CommandError("a command is a JSON object");
        const nlohmann::json& name = Field(command, "cmd");
        // A "cmd" that is not a string takes the same way out as an unknown name, so 5 answers
        // "unknown command 5".
        auto it = name.is_string() ? m_Commands.find(name.get<std::string>()) : m_Commands.end();
        if (it == m_Commands.end())
            throw CommandError("unknown command " + name.dump());
        it->second(command, answer);
    } catch (const std::exception& error) {
        // Starts afresh, because a handler may have added fields before it threw. What it already
        // did to the game is not undone.
        answer = Answer();
        answer["ok"] = false;
        answer["error"] = error.what();
    }
    return answer;
}

void Automation::State(const nlohmann::json&, Answer& answer) {
    answer["frame"] = Engine::Time::frameCount();
    answer["time"] = Engine::Time::time();
    m_Game.FillState(answer);
    answer["ad"] = AdOnScreen();
}

// A null pointer becomes JSON null, so "ad" is present in the state even with no ad showing.
nlohmann::json Automation::AdOnScreen() {
    const Orvane::Sdk::Desktop::DesktopAdOverlay* ad = Orvane::Sdk::Desktop::DesktopAdOverlay::Current();
    if (!ad)
        return nullptr;
    return {{"placement", ad->Placement()},
            {"type", ad->AdType()},
            {"elapsed", ad->Elapsed()},
            {"secondsLeft", ad->SecondsLeft()},
            {"closable", ad->IsClosable()}};
}

// Closes the full-screen ad on screen, as its close button does: only once it is closable.
void Automation::CloseAd(const nlohmann::json&, Answer& answer) {
    Orvane::Sdk::Desktop::DesktopAdOverlay* ad = Orvane::Sdk::Desktop::DesktopAdOverlay::Current();
    if (!ad)
        throw CommandError("no ad on screen");
    // An ad that refuses to close is not an error: the answer stays ok and "closed" carries the
    // result.
    answer["closed"] = ad->Close();
}

void Automation::Advance(const nlohmann::json& command, Answer& answer) {
    m_Loop.RunFor(Milliseconds(command, "ms"));
    answer["frame"] = Engine::Time::frameCount();
    answer["time"] = Engine::Time::time();
}

void Automation::Idle(const nlohmann::json& command, Answer& answer) {
    const double timeout = Milliseconds(command, "timeoutMs");
    // The timeout is in milliseconds and the clock in seconds, so 2500 gives an end 2.5 seconds
    // from now.
    const double end = Engine::Time::unscaledTime() + timeout / 1000.0;
    // One frame first: whatever the last command started gets a chance to begin.
    m_Loop.RunFrame();
    // Busy is asked before the deadline, so a game that settles on the very last frame still
    // succeeds, and a timeout of 0 still gets its one frame. A requested quit ends the wait with
    // the same error as a timeout.
    while (m_Game.Busy()) {
        if (Engine::Time::unscaledTime() >= end || m_Loop.QuitRequested())
            throw CommandError("still busy after " + std::to_string(static_cast<long long>(timeout)) + " ms");
        m_Loop.RunFrame();
    }
    answer["frame"] = Engine::Time::frameCount();
    answer["time"] = Engine::Time::time();
}

void Automation::PressAt(float x, float y, Answer& answer) {
    auto& events = m_Loop.Service<Engine::EventSystem>();
    // The hit is looked up before the click, since the click may close or destroy what was there.
    // It lets the caller see when something else lay over the intended target.
    answer["hit"] = PathOf(events.Raycast({x, y}));
    events.Click({x, y});
}

void Automation::Tap(const nlohmann::json& command, Answer& answer) {
    const nlohmann::json& cell = Field(command, "cell");
    if (!cell.is_number_integer() || cell.get<int>() < 0 || cell.get<int>() > 99)
        throw CommandError("\"cell\" must be a cell index from 0 to 99");
    // The point is also absent while no board has started, so that case gives the same error as an
    // empty cell.
    std::optional<Engine::Vector2> point = m_Game.CellScreenPoint(cell.get<int>());
    if (!point)
        throw CommandError("cell " + cell.dump() + " holds no block");
    PressAt(point->x, point->y, answer);
}

// The press is made at a point on the screen and not sent to the object itself, so "hit" may name
// another object that covers it. A "path" that is not a string throws inside get() and becomes an
// error answer.
void Automation::Click(const nlohmann::json& command, Answer& answer) {
    Engine::GameObject& object = Resolve(Field(command, "path").get<std::string>());
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect)
        throw CommandError(object.Path() + " has no rectangle to click");
    Engine::Vector2 point = Engine::EventSystem::ScreenPointOf(*rect);
    PressAt(point.x, point.y, answer);
}

void Automation::ReadText(const nlohmann::json& command, Answer& answer) {
    Engine::GameObject& object = Resolve(Field(command, "path").get<std::string>());
    // When an object has both components, the Text is the one read.
    if (auto* text = object.GetComponent<Engine::Text>())
        answer["text"] = text->GetText();
    else if (auto* input = object.GetComponent<Engine::InputField>())
        answer["text"] = input->GetText();
    else
        throw CommandError(object.Path() + " has no text");
    answer["active"] = object.ActiveInHierarchy();
}

void Automation::Type(const nlohmann::json& command, Answer& answer) {
    Engine::GameObject& object = Resolve(Field(command, "path").get<std::string>());
    const nlohmann::json& text = Field(command, "text");
    if (!text.is_string())
        throw CommandError("\"text\" must be a string");
    if (!object.GetComponent<Engine::InputField>())
        throw CommandError(object.Path() + " is not an input field");
    auto& events = m_Loop.Service<Engine::EventSystem>();
    // TypeText is given no target, so the field has to be selected first. It stays selected
    // afterwards.
    events.SetSelected(&object);
    events.TypeText(text.get<std::string>());
    // Read back from the field, so the caller sees what it holds now and not merely what was sent.
    answer["text"] = object.GetComponent<Engine::InputField>()->GetText();
}

void Automation::Board(const nlohmann::json& command, Answer& answer) {
    const nlohmann::json& cells = Field(command, "cells");
    if (!cells.is_array() || cells.size() != 100)
        throw CommandError("\"cells\" must be an array of 100 colour names or nulls");
    // The whole layout is converted before the board is touched, so a bad entry near the end
    // changes nothing. A null entry stands for an empty cell.
    std::vector<std::optional<std::string>> layout;
    for (const auto& cell : cells) {
        if (cell.is_null())
            layout.emplace_back();
        else if (cell.is_string())
            layout.emplace_back(cell.get<std::string>());
        else
            throw CommandError("a cell is a colour name or null");
    }
    m_Game.LayBoard(layout);
    answer["frame"] = Engine::Time::frameCount();
}

void Automation::Buttons(const nlohmann::json&, Answer& answer) {
    answer["buttons"] = m_Game.Buttons();
}

void Automation::Clipboard(const nlohmann::json&, Answer& answer) {
    answer["text"] = m_Loop.Service<Engine::Device>().ClipboardText();
}

void Automation::Screenshot(const nlohmann::json& command, Answer& answer) {
    const nlohmann::json& file = Field(command, "file");
    if (!file.is_string() || file.get<std::string>().empty())
        throw CommandError("\"file\" must name a PNG file");
    auto& renderer = m_Loop.Service<Engine::Renderer>();
    // With neither a window nor an offscreen target there is nothing to take a picture of, so an
    // offscreen one is opened.
    if (renderer.Kind() != Engine::RenderTargetKind::Offscreen &&
        renderer.Kind() != Engine::RenderTargetKind::Window)
        renderer.Open({Engine::RenderTargetKind::Offscreen});
    // Forces a drawing even when nothing has changed since the last one. No frame of the game is
    // run, so the clock does not move.
    renderer.Invalidate();
    renderer.RenderIfChanged();
    renderer.Screenshot(file.get<std::string>());
    answer["file"] = file;
}

void Automation::Quit(const nlohmann::json&, Answer&) {
    m_Game.Save();
    // Ends Run's loop once this command's answer has been written, and keeps Run from saving a
    // second time.
    m_Quit = true;
    m_Loop.Quit();
}

void Automation::Back(const nlohmann::json&, Answer&) {
    m_Loop.Service<Engine::EventSystem>().Back();
}

void Automation::Window(const nlohmann::json& command, Answer& answer) {
    auto& renderer = m_Loop.Service<Engine::Renderer>();
    const Engine::RenderTarget* target = renderer.Target();
    SDL_Window* window = target ? target->Window() : nullptr;
    if (!window)
        throw CommandError("there is no window (run without --headless)");
    // Giving one of the two sizes makes both required. With neither these nor "shown", the command
    // only reports the window's state.
    if (command.contains("width") || command.contains("height")) {
        const nlohmann::json& width = Field(command, "width");
        const nlohmann::json& height = Field(command, "height");
        if (!width.is_number_integer() || !height.is_number_integer() || width.get<int>() <= 0 ||
            height.get<int>() <= 0)
            throw CommandError("\"width\" and \"height\" must be whole numbers of points, more than 0");
        SDL_SetWindowSize(window, width.get<int>(), height.get<int>());
    }
    if (command.contains("shown")) {
        if (!command["shown"].is_boolean())
            throw CommandError("\"shown\" must be true or false");
        command["shown"].get<bool>() ? SDL_ShowWindow(window) : SDL_HideWindow(window);
    }
    // Read after the changes, as the window system may not grant exactly the size asked for.
    const SDL_Point size = target->WindowSize();
    answer["width"] = size.x;
    answer["height"] = size.y;
    answer["shown"] = target->Shown();
    answer["drawnFrames"] = renderer.DrawnFrames();
}

// For "Page/A/B" the page is "Page" and the rest is "A/B"; a path without a slash is the page
// itself.
Engine::GameObject& Automation::Resolve(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    Engine::GameObject* root = m_Game.FindPageRoot(first);
    if (!root)
        throw CommandError("no open page called \"" + first + "\"");
    if (slash == std::string::npos)
        return *root;
    // The exact path is tried first, so the looser search by names cannot hide an object that is
    // named precisely.
    Engine::GameObject* object = root->FindChild(path.substr(slash + 1));
    if (!object)
        object = FindByNames(*root, std::string_view(path).substr(slash + 1));
    if (!object)
        throw CommandError("no object at " + path);
    return *object;
}

} // namespace Tesselle::App
