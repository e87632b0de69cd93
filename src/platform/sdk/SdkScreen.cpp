// The overlay and banner boxes of the stand-ins, built from canvas UI objects in code.
#include "platform/sdk/SdkScreen.h"

#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/SdkSettings.h"

namespace dd {
namespace {

// Builds canvas objects for one overlay at a time and one box per banner id, all under a root
// created on first use. OpenOverlay keeps the callback and the old time scale, then pauses the
// game. The close button, or a delayed post where overlays close themselves, leads to Close. Close
// removes the overlay, resumes the game and only then runs the callback.
constexpr int kSortingOrder = 1000;  // over every canvas of the game

RectTransform& AddRect(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = {0.0f, 0.0f};
    rect.sizeDelta = size;
    return rect;
}

GameObject& AddBox(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, Color color) {
    GameObject& box = GameObject::Create(name, &parent);
    // The anchor doubles as the pivot, which keeps the box inside its parent: with (1, 1) the
    // box's top right corner sits on the parent's top right corner.
    AddRect(box, anchor, anchor, anchor, size);
    box.AddComponent<Image>().color = color;
    return box;
}

void AddLabel(GameObject& parent, const std::string& text, int fontSize) {
    GameObject& label = GameObject::Create("Label", &parent.transform());
    // Anchors at opposite corners with a zero size delta stretch the label over its whole parent.
    AddRect(label, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    auto& t = label.AddComponent<Text>();
    t.SetText(text);
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
}

}  // namespace

SdkScreen::SdkScreen(const SdkSettings& settings, bool closesItself)
    : _settings(settings), _closesItself(closesItself) {}

SdkScreen::~SdkScreen() {
    // The root is kept across scene loads, so it is removed here, but only while there is a world
    // to remove it from.
    if (World::CurrentOrNull() && _root) Destroy(*_root);
}

GameObject& SdkScreen::Root() {
    if (!_root) {
        GameObject& root = GameObject::Create("SdkScreen");
        root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
        // Banners sit in the first child, so an overlay (added after it) always covers them.
        AddRect(GameObject::Create("Banners", &root.transform()), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f},
                {0.0f, 0.0f});
        DontDestroyOnLoad(root);
        _root = &root;
        // Entries left from an earlier root would still be counted by VisibleBannerCount.
        _banners.clear();
    }
    return *_root;
}

bool SdkScreen::OpenOverlay(const std::string& title, std::function<void(bool)> onClosed,
                            std::function<void()> onTapped) {
    if (_open) return false;
    _open = true;
    _onClosed = std::move(onClosed);
    _openedAt = Time::realtimeSinceStartupAsDouble;
    EventLog::Write("Screen", "OverlayOpened", {{"title", title}});

    GameObject& overlay = GameObject::Create("Overlay", &Root().transform());
    AddRect(overlay, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    overlay.AddComponent<Image>().color = {0.05f, 0.05f, 0.08f, 0.96f};  // catches every touch meant for the game
    if (onTapped) overlay.AddComponent<Button>().onClick.AddListener(std::move(onTapped));
    AddLabel(overlay, title, 64);
    GameObject& close = AddBox(overlay.transform(), "Close", {1.0f, 1.0f}, {120.0f, 120.0f}, {0.3f, 0.3f, 0.3f, 1.0f});
    AddLabel(close, "X", 64);
    _closeClicked = close.AddComponent<Button>().onClick.AddListener([this] { CloseOverlay(); });
    _overlay = &overlay;

    // Saved rather than assumed to be 1, so a game that was running at 0.5 gets 0.5 back.
    _timeScaleBefore = Time::timeScale;
    Time::timeScale = 0.0f;
    if (World* world = World::CurrentOrNull()) world->SetApplicationPaused(true);
    if (_closesItself) {
        // Opening and closing each raise the number. The first overlay posts with 1, its close
        // makes it 2 and the next overlay posts with 3, so a timer left from the first cannot
        // close the second.
        const int generation = ++_generation;
        MainThreadQueue::PostAfter(_settings.Number("overlaySeconds"), [this, generation] {
            if (_open && _generation == generation) Close(true);
        });
    }
    return true;
}

void SdkScreen::CloseOverlay() {
    // With "overlaySeconds" at 3, an overlay opened at 10.0 counts as completed when closed at
    // 13.0 but not at 12.0. The tiny margin absorbs rounding in the subtraction.
    if (_open) Close(Time::realtimeSinceStartupAsDouble - _openedAt >= _settings.Number("overlaySeconds") - 1e-9);
}

void SdkScreen::Close(bool completed) {
    // Cleared before the callback runs, so that the callback can open the next overlay.
    _open = false;
    ++_generation;
    if (_overlay) {
        _overlay->SetActive(false);
        Destroy(*_overlay);
    }
    EventLog::Write("Screen", "OverlayClosed", {{"completed", completed}});
    Time::timeScale = _timeScaleBefore;
    if (World* world = World::CurrentOrNull()) world->SetApplicationPaused(false);
    // The member is emptied before the call; clearing it afterwards would wipe the callback of an
    // overlay opened from within this one.
    if (auto onClosed = std::exchange(_onClosed, nullptr)) onClosed(completed);
}

void SdkScreen::ShowBanner(int id, const std::string& label, glm::vec2 anchor, glm::vec2 size) {
    // Showing an id again replaces its box instead of leaving the old one on screen without an
    // entry.
    HideBanner(id);
    GameObject& box = AddBox(Root().transform().GetChild(0), "Banner " + std::to_string(id), anchor, size,
                             {0.85f, 0.85f, 0.9f, 1.0f});
    AddLabel(box, label, 28);
    _banners[id] = &box;
}

void SdkScreen::HideBanner(int id) {
    auto it = _banners.find(id);
    if (it == _banners.end()) return;
    if (it->second) {
        it->second->SetActive(false);
        Destroy(*it->second);
    }
    _banners.erase(it);
}

}  // namespace dd
