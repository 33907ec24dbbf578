#pragma once

// The rows of the library's sidebar: the listed meetings, newest first, each
// with what its row shows (title, start time, length, delivery label, marks),
// its section title, and whether it is highlighted or being renamed. Texts
// of a row are made when a view first asks for them and kept until the row's
// meeting changes, so that a long list costs only what is on screen. A new
// list is applied as removals and insertions around what stayed, so the view
// keeps its place. Main thread only.

#include "MeetingLibrary/ListedMeeting.h"
#include "Talvo_Desk/Library/LibraryLists.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace talvo::desk {

class LibraryMeetingList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the library's view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        MeetingIDRole = Qt::UserRole + 1,
        TitleRole,
        TimeTextRole,
        MinutesTextRole,
        DeliverySymbolRole,
        DeliveryTextRole,
        DeliveryFailedRole,
        RecoveredRole,
        MicrophoneOnlyRole,
        SectionRole,
        // The first row of its section, which shows the section's title.
        StartsSectionRole,
        SelectedRole,
        RenamingRole,
    };

    explicit LibraryMeetingList(QObject* parent = nullptr);
    ~LibraryMeetingList() override;

    // The rows, and how they read at `now` in `locale`: signed out, every row
    // is in the one "local" section.
    void setMeetings(const QList<library::ListedMeeting>& meetings, const QDateTime& now, const QLocale& locale,
                     SignIn signIn);
    // The ids that are highlighted, and the one being renamed.
    void setHighlight(const QSet<QString>& highlighted, const std::optional<QString>& renaming);

    int count() const { return int(meetings_.size()); }
    const QList<library::ListedMeeting>& meetings() const { return meetings_; }
    // -1 when the meeting is not listed.
    int indexOf(const QString& id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    // A row's texts, each made when first asked for and again after its
    // meeting changed.
    struct RowTexts {
        std::optional<QString> timeText;
        std::optional<QString> section;
        std::optional<QString> minutesText;
        std::optional<QString> deliveryText;
    };
    // Made for the rows a view asks about: a list of ten thousand made a
    // megabyte of empty texts at each new listing.
    RowTexts& textsOf(qsizetype row) const;
    void forgetIndex();
    QString sectionOf(int row) const;
    void emitRowChanged(const QString& id, const QList<int>& roles);

    QList<library::ListedMeeting> meetings_;
    // Beside each meeting; none until a view asks for one of its texts.
    mutable std::vector<std::unique_ptr<RowTexts>> rows_;
    // The rows by meeting id; none until asked for since the last change.
    mutable std::optional<QHash<QString, int>> indexByID_;
    std::unique_ptr<MeetingRowTimes> times_;
    std::unique_ptr<DateGroups> groups_;
    SignIn signIn_ = SignIn::unknown;
    QDate today_;
    QSet<QString> highlighted_;
    std::optional<QString> renaming_;
};

} // namespace talvo::desk
