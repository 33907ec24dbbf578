/*
 * Keeps the live transcript's rows and tells the view which rows and roles changed, so that only
 * those are drawn again. Turns arrive through setTurns(), while the search, marks, confirmations,
 * inks and line gap are kept beside them and joined in when data() is asked. shownText() builds
 * the rich text afresh at each call, so whatever alters its inputs must announce ShownTextRole.
 */
#include "Talvo_Desk/LiveTranscript/LiveTurnListModel.h"

#include "Talvo_Desk/Common/ClockText.h"
#include "Talvo_Desk/Common/LiveTranscriptText.h"

#include <QHash>

namespace talvo::desk {

LiveTurnListModel::LiveTurnListModel(QObject* parent) : KeyedListModel(parent) {}

int LiveTurnListModel::rowOf(const QString& turnID) const
{
    for (qsizetype row = 0; row < turns_.size(); ++row)
        if (turns_[row].id == turnID)
            return int(row);
    return -1;
}

// An empty role list tells Qt that every role of the row may have changed, which is what
// setTurns() relies on for edited turns.
void LiveTurnListModel::changedRow(int row, const QList<int>& roles)
{
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, roles);
}

void LiveTurnListModel::setTurns(const QList<capture::LiveTurn>& turns)
{
    const int countBefore = count();
    // The live feed never regroups the turns that stay; were it to, the list is shown anew.
    syncKeyedRows(
        turns_, turns, [](const capture::LiveTurn& turn) { return turn.id; },
        rowEdits([this](int row) { changedRow(row); }));
    // One turn removed and another inserted in the same call leaves the count as it was, and no
    // countChanged is sent.
    if (count() != countBefore)
        Q_EMIT countChanged();
}

void LiveTurnListModel::setDecorations(const QString& needle, const QString& currentHitID, const QSet<QString>& marked)
{
    const bool needleChanged = needle != needle_;
    // The old hit and marks are copied before being overwritten, because the loop compares old and
    // new for each row.
    const QString previousHit = currentHitID_;
    const QSet<QString> previousMarks = marked_;
    needle_ = needle;
    currentHitID_ = currentHitID;
    marked_ = marked;
    for (int row = 0; row < count(); ++row) {
        const QString& id = turns_[row].id;
        QList<int> roles;
        // True only for a row that gains or loses the hit. When it moves from turn a to turn b,
        // both rows change; a row that keeps it, or never had it, does not.
        const bool hitChanged = (id == previousHit) != (id == currentHitID);
        // The hit's tint is part of the rich text, so moving the hit changes the text as well as
        // the flag. A mark is not, so it announces its own role alone.
        if (needleChanged || hitChanged)
            roles << ShownTextRole;
        if (hitChanged)
            roles << IsCurrentHitRole;
        if (previousMarks.contains(id) != marked.contains(id))
            roles << IsMarkedRole;
        if (!roles.isEmpty())
            changedRow(row, roles);
    }
}

void LiveTurnListModel::setAdded(const QString& turnID, bool added)
{
    if (added ? added_.contains(turnID) : !added_.contains(turnID))
        return;
    if (added)
        added_.insert(turnID);
    else
        added_.remove(turnID);
    // The id is remembered even when the turn has no row; a row that appears later reads it
    // through data().
    if (const int row = rowOf(turnID); row >= 0)
        changedRow(row, {DidAddRole});
}

void LiveTurnListModel::setInks(const Inks& inks)
{
    if (inks == inks_)
        return;
    inks_ = inks;
    // One signal covers the whole range, which exists only when there is at least one row.
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {ShownTextRole});
}

void LiveTurnListModel::setLineGap(int pixels)
{
    if (pixels == lineGap_)
        return;
    lineGap_ = pixels;
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {ShownTextRole});
}

QString LiveTurnListModel::shownText(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const capture::LiveTurn& turn = turns_[row];
    QString runs;
    qsizetype done = 0;
    // Walks the settled words, with done marking the end of what is already written. Searching
    // "plan" in "The plan holds" gives a range at 4 of length 4: "The " goes out plain, "plan"
    // tinted, done becomes 8, and " holds" follows after the loop. This needs the ranges in
    // ascending order without overlap.
    if (!needle_.isEmpty()) {
        live::RunStyle hit;
        hit.background = turn.id == currentHitID_ ? inks_.currentHit : inks_.hit;
        for (const live::TextRange& range : live::needleRanges(turn.finalText, needle_)) {
            runs += live::htmlRun(turn.finalText.mid(done, range.start - done));
            runs += live::htmlRun(turn.finalText.mid(range.start, range.length), hit);
            done = range.start + range.length;
        }
    }
    runs += live::htmlRun(turn.finalText.mid(done));
    // Pending words come last and are not searched. The joining space is left out of
    // PendingLengthRole, which counts volatileText alone, so counting back from the end of the
    // text reaches exactly the pending words.
    if (!turn.volatileText.isEmpty()) {
        const QString lead = turn.finalText.isEmpty() ? QString() : QStringLiteral(" ");
        runs += live::htmlRun(lead + turn.volatileText, {.color = inks_.pending});
    }
    return live::htmlParagraph(runs, lineGap_);
}

// Rows have no children, so a valid parent gets 0, as Qt expects of a flat list.
int LiveTurnListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant LiveTurnListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const capture::LiveTurn& turn = turns_[index.row()];
    switch (role) {
    case TurnIdRole:
        return turn.id;
    case IsOwnRole:
        return turn.track == meeting::SpeakerTrack::microphone;
    case SpeakerLabelRole:
        return live::speakerLabel(turn);
    case TimeTextRole:
        return formatClock(turn.start);
    case ShownTextRole:
        return shownText(index.row());
    case FinalTextRole:
        return turn.finalText;
    case HasFinalTextRole:
        return !turn.finalText.isEmpty();
    case PendingLengthRole:
        return int(turn.volatileText.size());
    case HasVolatileTextRole:
        return !turn.volatileText.isEmpty();
    case IsMarkedRole:
        return marked_.contains(turn.id);
    case IsCurrentHitRole:
        return !currentHitID_.isEmpty() && turn.id == currentHitID_;
    case DidAddRole:
        return added_.contains(turn.id);
    case AccessibleLabelRole:
        return live::turnAccessibleLabel(turn);
    case AccessibleValueRole:
        return turn.displayText();
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveTurnListModel::roleNames() const
{
    // QML delegates reach the roles by these names, so renaming one means changing the delegates
    // too.
    return {
        {TurnIdRole, "turnId"},
        {IsOwnRole, "isOwn"},
        {SpeakerLabelRole, "speakerLabel"},
        {TimeTextRole, "timeText"},
        {ShownTextRole, "shownText"},
        {FinalTextRole, "finalText"},
        {HasFinalTextRole, "hasFinalText"},
        {PendingLengthRole, "pendingLength"},
        {HasVolatileTextRole, "hasVolatileText"},
        {IsMarkedRole, "isMarked"},
        {IsCurrentHitRole, "isCurrentHit"},
        {DidAddRole, "didAdd"},
        {AccessibleLabelRole, "accessibleLabel"},
        {AccessibleValueRole, "accessibleValue"},
    };
}

} // namespace talvo::desk

#include "moc_LiveTurnListModel.cpp"
