#include "Talvo_Desk/Library/LibraryMeetingList.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Library/MeetingDeliveryStatusLabel.h"

#include <algorithm>

namespace talvo::desk {

using library::ListedMeeting;

namespace {

// A row's text, made by `make` when first asked for.
template <typename Make>
const QString& made(std::optional<QString>& text, Make make)
{
    if (!text)
        text = make();
    return *text;
}

} // namespace

LibraryMeetingList::LibraryMeetingList(QObject* parent) : QAbstractListModel(parent) {}

LibraryMeetingList::~LibraryMeetingList() = default;

void LibraryMeetingList::setMeetings(const QList<ListedMeeting>& meetings, const QDateTime& now, const QLocale& locale,
                                     SignIn signIn)
{
    const int before = count();
    // The formats are made again only when what they depend on changed.
    const bool contextChanged = !times_ || signIn != signIn_ || now.date() != today_;
    if (contextChanged) {
        times_ = std::make_unique<MeetingRowTimes>(now, locale);
        groups_ = std::make_unique<DateGroups>(now, locale);
        signIn_ = signIn;
        today_ = now.date();
    }

    // What stayed at both ends keeps its rows; the middle is replaced. The
    // lists are read through `current`: the list's own is shared with the
    // view model's, and a read through a writable one copies all its rows.
    const QList<ListedMeeting>& current = meetings_;
    const qsizetype oldSize = current.size();
    const qsizetype newSize = meetings.size();
    qsizetype prefix = 0;
    while (prefix < oldSize && prefix < newSize && current[prefix].id == meetings[prefix].id)
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < oldSize - prefix && suffix < newSize - prefix
           && current[oldSize - 1 - suffix].id == meetings[newSize - 1 - suffix].id)
        ++suffix;

    if (oldSize - prefix - suffix > 0) {
        beginRemoveRows({}, int(prefix), int(oldSize - suffix - 1));
        if (meetings_.isDetached()) {
            meetings_.remove(prefix, oldSize - prefix - suffix);
        } else {
            // Shared, a removal would copy every row first: the few kept
            // ones are copied alone.
            QList<ListedMeeting> kept;
            kept.reserve(prefix + suffix);
            kept.append(current.first(prefix));
            kept.append(current.last(suffix));
            meetings_ = std::move(kept);
        }
        rows_.erase(rows_.begin() + prefix, rows_.begin() + (oldSize - suffix));
        endRemoveRows();
    }
    const qsizetype inserted = newSize - prefix - suffix;
    // The kept rows whose meeting reads differently, in the new list's rows,
    // found before the new list takes the old one's place.
    std::vector<qsizetype> differing;
    if (inserted > 0) {
        beginInsertRows({}, int(prefix), int(prefix + inserted - 1));
        if (!current.isEmpty()) {
            for (qsizetype i = 0; i < prefix; ++i)
                if (!(current[i] == meetings[i]))
                    differing.push_back(i);
            for (qsizetype k = 0; k < suffix; ++k)
                if (!(current[prefix + k] == meetings[newSize - suffix + k]))
                    differing.push_back(newSize - suffix + k);
            std::vector<std::unique_ptr<RowTexts>> none(static_cast<std::size_t>(inserted));
            rows_.insert(rows_.begin() + prefix, std::make_move_iterator(none.begin()),
                         std::make_move_iterator(none.end()));
        } else {
            rows_.resize(static_cast<std::size_t>(newSize));
        }
        // Shared, not copied row by row: a whole new list (the first, a
        // search's), or thousands of rows after the few a window's first
        // rows were made from.
        meetings_ = meetings;
        forgetIndex();
        endInsertRows();
    } else {
        forgetIndex();
    }

    // The row after the replaced ones follows another row now: whether it
    // starts a section may have changed.
    if (inserted > 0 || oldSize - prefix - suffix > 0) {
        const qsizetype next = prefix + std::max<qsizetype>(inserted, 0);
        if (next < newSize && next >= newSize - suffix) {
            const QModelIndex following = index(int(next));
            emit dataChanged(following, following, {StartsSectionRole});
        }
    }
    // Rows that stayed but whose meeting reads differently. The list holds
    // the same meetings as the new one in the same order now: it takes the
    // new one's rows, shared, before the views are told of the changed ones.
    std::vector<qsizetype> changed;
    for (qsizetype i = 0; i < newSize; ++i) {
        if (i >= prefix && i < newSize - suffix)
            continue;
        if (contextChanged || std::binary_search(differing.cbegin(), differing.cend(), i)
            || !(current[i] == meetings[i]))
            changed.push_back(i);
    }
    meetings_ = meetings;
    for (const qsizetype i : changed) {
        rows_[static_cast<std::size_t>(i)].reset();
        const QModelIndex row = index(int(i));
        emit dataChanged(row, row);
    }
    if (count() != before)
        emit countChanged();
}

void LibraryMeetingList::forgetIndex() { indexByID_.reset(); }

int LibraryMeetingList::indexOf(const QString& id) const
{
    // Made when first asked for after a change: a list shown and searched
    // without a selection never asks.
    if (!indexByID_) {
        QHash<QString, int>& index = indexByID_.emplace();
        index.reserve(meetings_.size());
        for (qsizetype i = 0; i < meetings_.size(); ++i)
            index.insert(meetings_[i].id, int(i));
    }
    return indexByID_->value(id, -1);
}

void LibraryMeetingList::emitRowChanged(const QString& id, const QList<int>& roles)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, roles);
}

void LibraryMeetingList::setHighlight(const QSet<QString>& highlighted, const std::optional<QString>& renaming)
{
    const QSet<QString> before = std::exchange(highlighted_, highlighted);
    for (const QString& id : before)
        if (!highlighted_.contains(id))
            emitRowChanged(id, {SelectedRole});
    for (const QString& id : highlighted_)
        if (!before.contains(id))
            emitRowChanged(id, {SelectedRole});
    if (renaming != renaming_) {
        const std::optional<QString> previous = std::exchange(renaming_, renaming);
        if (previous)
            emitRowChanged(*previous, {RenamingRole});
        if (renaming_)
            emitRowChanged(*renaming_, {RenamingRole});
    }
}

LibraryMeetingList::RowTexts& LibraryMeetingList::textsOf(qsizetype row) const
{
    std::unique_ptr<RowTexts>& texts = rows_[static_cast<std::size_t>(row)];
    if (!texts)
        texts = std::make_unique<RowTexts>();
    return *texts;
}

QString LibraryMeetingList::sectionOf(int index) const
{
    return made(textsOf(index).section, [&] {
        return signIn_ == SignIn::signedOut ? text("mac.library.group.onlyOnMac")
                                            : groups_->key(meetings_[index].startedAt).title;
    });
}

int LibraryMeetingList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant LibraryMeetingList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const ListedMeeting& meeting = meetings_[index.row()];
    switch (role) {
    case MeetingIDRole:
        return meeting.id;
    case Qt::DisplayRole:
    case TitleRole:
        return meeting.title;
    case TimeTextRole:
        return made(textsOf(index.row()).timeText, [&] { return times_->text(meeting.startedAt); });
    case MinutesTextRole:
        return made(textsOf(index.row()).minutesText,
                    [&] { return MeetingRowTexts::minutesText(meeting.durationSeconds); });
    case DeliverySymbolRole:
        return MeetingDeliveryStatusLabel::symbolName(meeting.deliveryState);
    case DeliveryTextRole:
        return made(textsOf(index.row()).deliveryText,
                    [&] { return MeetingDeliveryStatusLabel::text(meeting.deliveryState); });
    case DeliveryFailedRole:
        return MeetingDeliveryStatusLabel::isFailure(meeting.deliveryState);
    case RecoveredRole:
        return meeting.captureState == library::CaptureState::recovered;
    case MicrophoneOnlyRole:
        return meeting.systemAudioMissing;
    case SectionRole:
        return sectionOf(index.row());
    case StartsSectionRole:
        return index.row() == 0 || sectionOf(index.row() - 1) != sectionOf(index.row());
    case SelectedRole:
        return highlighted_.contains(meeting.id);
    case RenamingRole:
        return renaming_ == meeting.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> LibraryMeetingList::roleNames() const
{
    return {
        {MeetingIDRole, "meetingID"},
        {TitleRole, "title"},
        {TimeTextRole, "timeText"},
        {MinutesTextRole, "minutesText"},
        {DeliverySymbolRole, "deliverySymbol"},
        {DeliveryTextRole, "deliveryText"},
        {DeliveryFailedRole, "deliveryFailed"},
        {RecoveredRole, "recovered"},
        {MicrophoneOnlyRole, "microphoneOnly"},
        {SectionRole, "section"},
        {StartsSectionRole, "startsSection"},
        {SelectedRole, "isSelected"},
        {RenamingRole, "isRenaming"},
    };
}

} // namespace talvo::desk

#include "moc_LibraryMeetingList.cpp"
