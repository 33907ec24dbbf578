#pragma once

// What the notes panel controller drives, scripted: a window whose frame,
// visibility, keyboard, hover and opacity the test sets and reads, a pointer
// placed by the test, a shortcut registry that keeps the handlers, and an
// environment whose recording and settings the test switches; the
// controller over all of them, and the panel's view model over a session.

#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/LiveTranscript/PanelShortcuts.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelPorts.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"

#include <QGuiApplication>
#include <QList>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace talvo::desk::testing {

class ScriptedPanelWindow final : public NotePanelWindow {
public:
    QRectF frame_{0, 0, 400, 600};
    std::optional<QRectF> screen{QRectF(0, 0, 1440, 900)};
    QSizeF minimum;
    bool visible = false;
    bool active = false;
    bool pointerInside = false;
    bool transparent = false;
    bool fades = true;
    double opacity_ = 1;
    QList<bool> frameAnimations;

    QRectF frame() const override { return frame_; }
    void setFrame(const QRectF& frame, bool animated) override
    {
        const bool resized = frame.size() != frame_.size();
        frame_ = frame;
        frameAnimations.append(animated);
        if (onMoved)
            onMoved();
        if (resized && onResized)
            onResized();
    }
    // What the user's drag of an edge does.
    void userResize(const QRectF& frame)
    {
        frame_ = frame;
        if (onMoved)
            onMoved();
        if (onResized)
            onResized();
    }
    void setMinimumSize(const QSizeF& size) override { minimum = size; }
    std::optional<QRectF> screenFrame() const override { return screen; }
    bool isVisible() const override { return visible; }
    void orderFront() override { visible = true; }
    void orderOut() override { visible = false; }
    bool isActive() const override { return active; }
    bool isPointerInside() const override { return pointerInside; }
    void setTransparentForInput(bool on) override { transparent = on; }
    bool canFade() const override { return fades; }
    double opacity() const override { return opacity_; }
    void setOpacity(double opacity, bool) override { opacity_ = opacity; }
};

class ScriptedPointer final : public PanelPointer {
public:
    std::optional<QPointF> position;
    bool alt = false;
    std::optional<QPointF> globalPosition() const override { return position; }
    bool isAltHeld() const override { return alt; }
};

class RecordingHotKeys final : public PanelHotKeys {
public:
    std::map<quint8, std::function<void()>> registered;
    void registerHotKey(quint8 slot, quint32 keyCode, quint32, const QString& key,
                        std::function<void()> handler) override
    {
        EXPECT_EQ(keyCode, PanelShortcuts::keyCode);
        EXPECT_EQ(key, QStringLiteral("T"));
        registered[slot] = std::move(handler);
    }
    void unregister(quint8 slot) override { registered.erase(slot); }
};

class ScriptedPanelEnvironment final : public NotePanelEnvironment {
public:
    bool recording = true;
    bool live = true;
    bool hotKeys = true;
    bool isRecording() const override { return recording; }
    bool isLiveTranscribing() const override { return live; }
    bool globalHotKeysEnabled() const override { return hotKeys; }
    bool reduceMotion() const override { return false; }
};

// The scripted pieces of one panel and the controller's dependencies over
// them, the app's settings over the store given; the window the controller
// makes is noted. Stays where it was made.
struct ScriptedPanelRig {
    ScriptedPanelWindow* window = nullptr;
    ScriptedPointer pointer;
    RecordingHotKeys hotKeys;
    ScriptedPanelEnvironment environment;
    std::unique_ptr<AppSettings> settings;

    NotePanelController::Dependencies dependencies(LiveTranscriptPreferences& preferences, SettingsStore& store,
                                                   const Clock& clock)
    {
        settings = std::make_unique<AppSettings>(store, false);
        NotePanelController::Dependencies deps;
        deps.makeWindow = [this] {
            auto made = std::make_unique<ScriptedPanelWindow>();
            window = made.get();
            return made;
        };
        deps.pointer = &pointer;
        deps.hotKeys = &hotKeys;
        deps.environment = &environment;
        deps.preferences = &preferences;
        deps.settings = settings.get();
        deps.clock = &clock;
        return deps;
    }
};

// The panel's view model over a session, with the app's clipboard.
inline std::unique_ptr<NotePanelViewModel> makePanelView(LiveSessionView& session, NotePanelController& controller,
                                                         LiveTranscriptPreferences& preferences, const Clock& clock,
                                                         std::function<void()> openSettings, bool onDeviceEngine)
{
    NotePanelViewModel::Dependencies deps;
    deps.session = &session;
    deps.controller = &controller;
    deps.preferences = &preferences;
    deps.clipboard = QGuiApplication::clipboard();
    deps.clock = &clock;
    deps.openSettings = std::move(openSettings);
    deps.transcribesOnDevice = [onDeviceEngine] { return onDeviceEngine; };
    return std::make_unique<NotePanelViewModel>(std::move(deps));
}

} // namespace talvo::desk::testing
