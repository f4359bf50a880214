/*
 * Builds one screen as a tree of game objects under a canvas, then optionally sets parts of it
 * moving with looping tweens. Element creates a positioned object, and Picture and Label put an
 * image or a text on it. The build methods keep pointers to the parts that Animate and
 * OnStartClicked change later, so they must run first. The scene holds the loop and the art by
 * reference, and both must outlive it.
 */
#include "tools/demo/DemoScene.h"

#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "tools/demo/DemoArt.h"

#include <random>

namespace Tesselle::Demo {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

constexpr int BoardSize = 10;
// The pitch is 2 units more than the block size, which leaves a thin gap between neighbours.
constexpr float BlockPitch = 66;
constexpr float BlockSize = 64;
const Vector2 BoardCentre{0, 0};
// Both the coin icon and the end of the coin's flight use this point, so the coin lands on the
// icon.
const Vector2 CoinCounter{-300, 580};
const Color Cream = Color::FromRgb(0xFFF4D6);

// 12580 as "12,580".
std::string Grouped(int value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three. For "12580" that is at i = 2, with "580" left. The test for i > 0 keeps "580"
        // alone from becoming ",580".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

Engine::Tween Move(Engine::TweenRunner& tweens, Engine::RectTransform& t, Vector2 from, Vector2 to,
                   double seconds) {
    return tweens.FromTo(t, &Engine::RectTransform::SetAnchoredPosition, from, to, seconds);
}

Engine::Tween Scale(Engine::TweenRunner& tweens, Engine::RectTransform& t, float from, float to,
                    double seconds) {
    // The value type is spelled out because the braced lists give the compiler nothing to deduce
    // it from.
    return tweens.FromTo<Vector2>(t, &Engine::RectTransform::SetLocalScale, {from, from}, {to, to}, seconds);
}

} // namespace

DemoScene::DemoScene(Engine::MainLoop& loop, const DemoArt& art, bool animated) : m_Loop(loop), m_Art(art) {
    m_Canvas = GameObject::Create("Canvas");
    m_Canvas->AddComponent<Engine::Canvas>();
    m_Canvas->AddComponent<Engine::CanvasScaler>();
    m_Canvas->AddComponent<Engine::GraphicRaycaster>();
    // The background stretches over the whole canvas, however the window grows it.
    Engine::Image* background = Picture(*m_Canvas, "Background", "backgrounds/bg_game", {0, 0}, {0, 0});
    Engine::RectTransform& t = background->Transform();
    // Picture placed the image like any other element; these anchors tie its corners to the
    // canvas's corners instead, and the zero size delta then adds no margin.
    t.SetAnchorMin({0, 0});
    t.SetAnchorMax({1, 1});
    t.SetSizeDelta({0, 0});
    BuildTopBar(*m_Canvas);
    BuildBoard(*m_Canvas);
    BuildControls(*m_Canvas);
    if (animated)
        Animate();
}

DemoScene::~DemoScene() = default;

GameObject* DemoScene::Element(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent);
    object->Transform().SetAnchoredPosition(centre);
    object->Transform().SetSizeDelta(size);
    return object;
}

// The sprite is looked up by its short path, so a name that DemoArt did not load throws
// std::out_of_range while the scene is being built.
Engine::Image* DemoScene::Picture(GameObject& parent, const std::string& name, const std::string& sprite,
                                  Vector2 centre, Vector2 size) {
    Engine::Image* image = Element(parent, name, centre, size)->AddComponent<Engine::Image>();
    image->SetSprite(m_Art.Sprite(sprite));
    // Pictures are for show and stay out of hit testing; BuildControls turns this back on for the
    // start button's face.
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* DemoScene::Label(GameObject& parent, const std::string& name, const std::string& content,
                               Vector2 centre, Vector2 size, float fontSize) {
    Engine::Text* text = Element(parent, name, centre, size)->AddComponent<Engine::Text>();
    text->SetText(content);
    text->SetFontSize(fontSize);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor(Color::White());
    // Otherwise the text lying on the start button could take the click meant for the face beneath
    // it.
    text->SetRaycastTarget(false);
    return text;
}

void DemoScene::BuildTopBar(GameObject& canvas) {
    Picture(canvas, "TopBar", "ui/top_bar", {0, 565}, {720, 150});
    Picture(canvas, "CoinIcon", "icons/icon_coin", CoinCounter, {56, 56});
    // Kept because each landing of the flying coin rewrites this text from m_CoinCount.
    m_Coins = Label(canvas, "Coins", Grouped(m_CoinCount), {-200, 580}, {150, 50}, 32);
    Picture(canvas, "CashIcon", "icons/icon_cash", {-60, 580}, {64, 46});
    Label(canvas, "Cash", "¥ 36.50", {50, 580}, {150, 50}, 32);
    Picture(canvas, "EnergyIcon", "icons/icon_energy", {190, 580}, {40, 48});
    Label(canvas, "Energy", "5/5", {270, 580}, {100, 50}, 32);

    Label(canvas, "Level", "<b>第 12 关</b>", {0, 480}, {400, 60}, 40);
    Picture(canvas, "ScoreTrack", "ui/progress_track", {0, 425}, {608, 44});
    // The fill is 8 units narrower and 14 lower than its track, so a rim of 4 units at the ends
    // and 7 above and below stays visible.
    m_ScoreFill = Picture(canvas, "ScoreFill", "ui/progress_fill", {0, 425}, {600, 30});
    m_ScoreFill->SetType(Engine::ImageType::Filled);
    m_ScoreFill->SetFillMethod(Engine::FillMethod::Horizontal);
    // Matches the label below: 3250 / 5000 = 0.65. An animated scene tweens this value from 0 to 1
    // instead.
    m_ScoreFill->SetFillAmount(0.65f);
    Label(canvas, "Score", "得分 3250 / 5000", {0, 425}, {600, 44}, 24);
    Engine::Text* message = Label(
        canvas, "Message", "Won <color=#FAEC4E><size=44>1200 points</size></color> last time, continue?",
        {0, 370}, {680, 60}, 28);
    message->SetColor(Cream);
}

void DemoScene::BuildBoard(GameObject& canvas) {
    Picture(canvas, "BoardFrame", "ui/board_frame", BoardCentre, {700, 700});
    // The blocks get a parent of their own, so their positions count from the board's centre. It
    // measures 10 * 66 = 660 units, which leaves 20 on each side inside the 700-unit frame.
    GameObject* board =
        Element(canvas, "Board", BoardCentre, {BoardSize * BlockPitch, BoardSize * BlockPitch});
    // The same colours every run.
    std::mt19937 random(7);
    // The upper bound is inclusive, hence the minus one. The list must not be empty, as the
    // unsigned subtraction would wrap around; DemoArt::Load fills it with five names.
    std::uniform_int_distribution<std::size_t> colour(0, m_Art.BlockNames().size() - 1);
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            // Centres the grid on the board: the middle index is 4.5, so column 0 lies at -4.5 *
            // 66 = -297 and column 9 at 297. Dividing by 2.0f rather than 2 keeps that half.
            const Vector2 at{(column - (BoardSize - 1) / 2.0f) * BlockPitch,
                             (row - (BoardSize - 1) / 2.0f) * BlockPitch};
            Picture(*board, "Block" + std::to_string(row * BoardSize + column),
                    m_Art.BlockNames()[colour(random)], at, {BlockSize, BlockSize});
        }
    }
    // Score labels as a removal leaves them, rising from the blocks that went.
    for (int i = 0; i < 9; ++i) {
        // Lays the nine labels out three by three, 200 units apart: i = 5 gives column 2 and row
        // 1, which is (200, 0). The texts run from +15 to +135.
        const Vector2 at{(i % 3 - 1) * 200.0f, (i / 3 - 1) * 200.0f};
        Engine::Text* label = Label(*board, "ScoreLabel" + std::to_string(i),
                                    "<b>+" + std::to_string(15 * (i + 1)) + "</b>", at, {120, 50}, 34);
        label->SetColor(Color::FromRgb(0xFAEC4E));
        m_ScoreLabels.push_back(&label->GetGameObject());
    }
}

void DemoScene::BuildControls(GameObject& canvas) {
    Engine::Text* title = Label(canvas, "Title", "<b>提现成功</b>", {0, -395}, {500, 60}, 46);
    title->SetColor(Color::FromRgb(0xFFF8E7));
    Label(canvas, "InviteCode", "邀请码: TS8K2Q", {0, -448}, {500, 40}, 30);

    Engine::Image* face = Picture(canvas, "StartButton", "ui/button_orange", {0, -555}, {300, 112});
    // The button's clicks arrive through its face, so the face has to take part in hit testing
    // again.
    face->SetRaycastTarget(true);
    m_Button = face->GetGameObject().AddComponent<Engine::Button>();
    m_Button->SetTargetGraphic(face);
    // The listener holds a bare pointer to the scene, so the scene must still exist whenever the
    // button is clicked. Deleting the copy operations keeps that pointer on the one object that
    // owns the state.
    m_Button->onClick.AddListener([this] { OnStartClicked(); });
    // A child of the face, so the label scales with the button when it bounces.
    Label(face->GetGameObject(), "Label", "<b>开始游戏</b>", {0, 6}, {280, 90}, 40);

    const char* props[][2] = {{"Hammer", "icons/icon_hammer"}, {"Change", "icons/icon_change"}};
    for (int i = 0; i < 2; ++i) {
        Engine::Image* chip =
            Picture(canvas, props[i][0], props[i][1], {i == 0 ? -255.0f : 255.0f, -555}, {96, 96});
        Picture(chip->GetGameObject(), "Badge", "ui/badge", {34, 34}, {40, 40});
        // Gives the hammer a count of 3 and the other chip a count of 1.
        Label(chip->GetGameObject(), "Count", std::to_string(3 - 2 * i), {34, 35}, {40, 40}, 24);
    }

    m_Finger = &Picture(canvas, "Finger", "icons/finger", {90, -610}, {76, 104})->GetGameObject();
    m_FlyingCoin = &Picture(canvas, "FlyingCoin", "icons/icon_coin", BoardCentre, {56, 56})->GetGameObject();
    // Hidden until the first step of the flight in Animate shows it; a scene that is not animated
    // leaves it hidden.
    m_FlyingCoin->SetActive(false);

    GameObject* burst = Element(canvas, "Stars", {0, -555}, {0, 0});
    m_Stars = burst->AddComponent<Engine::ParticleSystem>();
    // Stopped and emptied so that no stars show before OnStartClicked plays the burst. It sits at
    // the start button's centre.
    m_Stars->Stop();
    m_Stars->Clear();
    m_Stars->SetStartColor(Color::FromRgb(0xFFE27A));
    m_Stars->SetBurstCount(24);
    m_Stars->SetStartLifetime(0.6f);
}

void DemoScene::Animate() {
    Engine::TweenRunner& tweens = m_Loop.Service<Engine::TweenRunner>();
    tweens.FromTo(*m_ScoreFill, &Engine::Image::SetFillAmount, 0.0f, 1.0f, 4.0)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1);

    // A coin flies from the board to the counter, which then counts it.
    Engine::RectTransform& coin = m_FlyingCoin->Transform();
    GameObject* flying = m_FlyingCoin;
    Engine::Sequence flight = tweens.NewSequence(coin);
    // Join runs the scaling alongside the move before it, so the second callback comes after both,
    // when the coin has landed. One round takes 0.9 + 0.8 = 1.7 seconds and adds 10 coins: 12,580
    // becomes 12,590.
    flight.AppendCallback([flying] { flying->SetActive(true); })
        .Append(Move(tweens, coin, BoardCentre, CoinCounter, 0.9).SetEase(Engine::Ease::OutCubic))
        .Join(Scale(tweens, coin, 1.4f, 0.8f, 0.9))
        .AppendCallback([this, flying] {
            flying->SetActive(false);
            m_CoinCount += 10;
            m_Coins->SetText(Grouped(m_CoinCount));
        })
        .AppendInterval(0.8)
        .SetLoops(-1);

    for (std::size_t i = 0; i < m_ScoreLabels.size(); ++i) {
        Engine::RectTransform& label = m_ScoreLabels[i]->Transform();
        Engine::Text* text = m_ScoreLabels[i]->GetComponent<Engine::Text>();
        // Read once, before the tweens run, so each round starts from the label's place on the
        // board and not from where the last round left it.
        const Vector2 from = label.anchoredPosition();
        Engine::Sequence rise = tweens.NewSequence(*text);
        // Staggers the labels: the first starts at once, the ninth after 2 seconds. The wait is
        // part of the loop, so rounds last from 2.2 to 4.2 seconds and the labels do not stay in
        // step.
        rise.AppendInterval(0.25 * static_cast<double>(i))
            .Append(Move(tweens, label, from, from + Vector2(0, 70), 1.2))
            .Join(
                tweens.FromTo(*text, &Engine::Text::SetAlpha, 1.0f, 0.0f, 1.2).SetEase(Engine::Ease::InCubic))
            .AppendInterval(1.0)
            .SetLoops(-1);
    }

    Engine::RectTransform& finger = m_Finger->Transform();
    const Vector2 rest = finger.anchoredPosition();
    const Vector2 lifted = rest + Vector2(-12, 18);
    Engine::Sequence bob = tweens.NewSequence(finger);
    // The second move ends where the first began, so the loop repeats without a jump.
    bob.Append(Move(tweens, finger, rest, lifted, 0.45))
        .Append(Move(tweens, finger, lifted, rest, 0.45))
        .SetLoops(-1);
}

void DemoScene::OnStartClicked() {
    ++m_Clicks;
    Engine::TweenRunner& tweens = m_Loop.Service<Engine::TweenRunner>();
    Engine::RectTransform& button = m_Button->Transform();
    // A click during a bounce starts it again.
    tweens.Kill(&button);
    // The sequence is tied to the transform whose address Kill was given, which is how the next
    // click finds it. The old one has to go first, or both would write the scale. Starting from 1
    // and ending at 1 restores the size even when a bounce was cut short.
    tweens.NewSequence(button)
        .Append(Scale(tweens, button, 1, 1.15f, 0.1))
        .Append(Scale(tweens, button, 1.15f, 0.95f, 0.1))
        .Append(Scale(tweens, button, 0.95f, 1, 0.08));
    // The player is made on the first click and reused afterwards, so its clip is set only once.
    if (!m_ClickPlayer) {
        m_ClickPlayer = std::make_unique<Engine::AudioPlayer>();
        m_ClickPlayer->SetClip(m_Art.ClickSound());
    }
    m_ClickPlayer->Play();
    m_Stars->Play();
}

} // namespace Tesselle::Demo
