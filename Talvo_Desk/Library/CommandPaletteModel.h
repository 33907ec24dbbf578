#pragma once

// The library window's command palette: one search over the palette's own
// navigation entries (home while a meeting is open, the account, the
// settings), the window's commands and its meetings. Typing filters both
// lists (case and accents ignored), the arrows move one highlight over them
// as one flat list (actions first, never wrapping), and every entry that
// runs closes the palette first. Stores nothing. Main thread only.

#include "MeetingLibrary/ListedMeeting.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>

namespace talvo::desk {

class LibraryNavigation;

class CommandPaletteModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The window that shows the palette: its commands, meetings and navigation.
    Q_PROPERTY(talvo::desk::LibraryViewModel* library READ library WRITE setLibrary NOTIFY libraryChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int highlighted READ highlighted WRITE setHighlighted NOTIFY highlightedChanged)
    // {id, title, icon, shortcut, isDestructive, index} per action, in order.
    Q_PROPERTY(QVariantList commandRows READ commandRows NOTIFY entriesChanged)
    // {id, title, subtitle, index} per meeting, in order.
    Q_PROPERTY(QVariantList meetingRows READ meetingRows NOTIFY entriesChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY entriesChanged)

public:
    static constexpr qsizetype meetingsWithoutQuery = 4;
    static constexpr qsizetype meetingsWithQuery = 8;

    // What the presenter gives the palette.
    struct Presenter {
        LibraryNavigation* navigation = nullptr;
        QList<PaletteCommand> commands;
        QList<library::ListedMeeting> meetings;
        std::function<void(const library::ListedMeeting&)> openMeeting;
        std::function<void()> dismiss;
        std::function<void()> openSettings;
    };

    explicit CommandPaletteModel(QObject* parent = nullptr);

    void present(Presenter presenter);

    LibraryViewModel* library() const { return library_; }
    void setLibrary(LibraryViewModel* library);

    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    int highlighted() const { return highlighted_; }
    void setHighlighted(int index);

    // The palette's own entries: "nav.home" (only with a meeting open),
    // "nav.account", "nav.settings".
    QList<PaletteCommand> navigationCommands() const;
    // Those followed by the presenter's, without its "home", "account" and "settings".
    QList<PaletteCommand> allCommands() const;
    QList<PaletteCommand> filteredCommands() const;
    QList<library::ListedMeeting> filteredMeetings() const;

    QVariantList commandRows() const;
    QVariantList meetingRows() const;
    bool isEmpty() const;

    // Runs the entry at the flat index after closing the palette; an index
    // with no entry only closes it.
    Q_INVOKABLE void activate(int index);
    Q_INVOKABLE void activateHighlighted() { activate(highlighted_); }
    // Moves the highlight by `step`, stopping at both ends.
    Q_INVOKABLE void moveHighlight(int step);
    Q_INVOKABLE void dismiss();
    // The palette opens again: the library's commands and meetings read
    // afresh, the query emptied, the highlight on the first entry.
    Q_INVOKABLE void reopen();

signals:
    void libraryChanged();
    void queryChanged();
    void highlightedChanged();
    void entriesChanged();

private:
    QString needle() const;
    bool matches(const QString& title) const;
    void watchNavigation();

    Presenter presenter_;
    QPointer<LibraryViewModel> library_;
    QString query_;
    int highlighted_ = 0;
    QMetaObject::Connection navigationWatch_;
};

} // namespace talvo::desk
