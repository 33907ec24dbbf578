#pragma once

// Runs the focus panel: a large titled floating window with the live
// transcript in its focus layout, the marked moments and a quick note. It
// opens only while a meeting records, at its remembered frame (under
// "QuentaNotesFocusPanel") or centred on the screen; a second show brings
// the same window to the front. The transcript's close action and the end
// of the recording close it and drop its view; the title bar's close button
// only hides it, so the next show brings it back as it was. The desktop
// offers no way to keep a window out of a screen capture, so the panel
// claims nothing there. Main thread only.

#include "Support/Clock.h"
#include "Talvo_Desk/NotesPanel/NotePanelPorts.h"

#include <QObject>

#include <functional>
#include <memory>

class QClipboard;

namespace talvo::desk {

class AppSettings;
class FocusTranscriptViewModel;
class LiveSessionView;
class LiveTranscriptPreferences;

class FocusPanelController final : public QObject {
    Q_OBJECT
public:
    static constexpr double width = 1040;
    static constexpr double height = 700;
    static constexpr double minimumWidth = 680;
    static constexpr double minimumHeight = 440;

    struct Dependencies {
        // The window around the view, with its title.
        std::function<std::unique_ptr<NotePanelWindow>(FocusTranscriptViewModel& view, const QString& title)>
            makeWindow;
        LiveSessionView* session = nullptr;
        // The recording meeting's title.
        std::function<QString()> meetingTitle;
        // Adds a note to the recording meeting.
        std::function<void(const QString&)> addNote;
        LiveTranscriptPreferences* preferences = nullptr;
        QClipboard* clipboard = nullptr;
        // Where the panel was last left.
        AppSettings* settings = nullptr;
        const Clock* clock = &Clock::system();
    };

    // Everything given must outlive the controller.
    explicit FocusPanelController(Dependencies dependencies, QObject* parent = nullptr);
    ~FocusPanelController() override;

    NotePanelWindow* panel() const { return panel_.get(); }
    FocusTranscriptViewModel* view() const { return view_.get(); }

    // Opens the panel, or brings it to the front; nothing unless recording.
    void show();
    // Closes the panel and drops its view; the next show starts afresh.
    void close();

private:
    Dependencies deps_;
    std::unique_ptr<FocusTranscriptViewModel> view_;
    std::unique_ptr<NotePanelWindow> panel_;
};

} // namespace talvo::desk
