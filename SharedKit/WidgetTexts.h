#pragma once

// The names and words that every widget of the companion apps and the app
// that feeds them agree on: the widget kind identifiers, the labels of deal
// stages and the widgets' fixed texts. Texts come in fixed Italian and
// English pairs chosen by a locale identifier (see usesEnglish), not by the
// language of this app's interface. All members are pure and safe from any
// thread.

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::sharedkit {

// English when the lower-cased identifier begins with "en", Italian otherwise;
// no identifier counts as "it-IT". "en-GB", "EN_us" and "en" give English;
// "de-DE", "" and "it-IT" give Italian.
bool usesEnglish(const std::optional<QString>& locale);

// The Italian or the English text, by the rule above.
QString italianOrEnglish(const std::optional<QString>& locale, const char* italian, const char* english);

// The kind identifiers under which the widgets are registered.
class CrmWidgetKind final {
public:
    CrmWidgetKind() = delete;

    static constexpr const char* pipeline = "PipelineWidget";
    static constexpr const char* briefing = "BriefingWidget";
    static constexpr const char* quickActions = "QuickActionsWidget";
    static constexpr const char* myCard = "MyCardWidget";
    static constexpr const char* mosseGiorno = "MosseGiornoWidget";
    static constexpr const char* momentumRings = "MomentumRingsWidget";
    static constexpr const char* momentumStreak = "MomentumStreakWidget";
    static constexpr const char* momentumShield = "MomentumShieldWidget";

    // The six kinds that show the widget data file, in order; the quick-action
    // and card widgets are not among them.
    static const QStringList& snapshotKinds();
};

class DealStageLabels final {
public:
    DealStageLabels() = delete;

    // The label of a stage key in the locale's language. A key outside the
    // table (the lookup is case-sensitive) is split at "_" and each piece
    // capitalised: "follow_up" gives "Follow Up", "__x__y" gives "X Y".
    static QString label(const QString& stage, const std::optional<QString>& locale = std::nullopt);

    // {"closed_won", "closed_lost"}.
    static const QSet<QString>& closedStages();
};

// The widgets' texts, one row each: shape, member, Italian, English. A "text"
// member takes only the locale; a "count" member takes n and a "progress"
// member n and m, printed in plain decimal digits without grouping where the
// pattern holds %1 and %2. Nothing is pluralised ("1 urgenti", "Last
// contact: 1 days ago").
#define TALVO_WIDGET_COPY(X)                                                                                           \
    X(text, momentumTitle, "Slancio", "Momentum")                                                                      \
    X(text, momentumRingsDescription, "I tuoi tre anelli e l'unica cosa che resta da fare oggi.",                      \
      "Your three rings and the one thing left to do today.")                                                          \
    X(text, momentumRingsEmpty, "Apri l'app una volta: gli anelli si riempiono da lì.",                                \
      "Open the app once: the rings fill in from there.")                                                              \
    X(text, streakTitle, "Striscia", "Streak")                                                                         \
    X(text, streakDescription, "Da quanti giorni di fila la tieni accesa.",                                            \
      "How many days in a row you have kept it going.")                                                                \
    X(text, shieldTitle, "Scudo", "Shield")                                                                            \
    X(text, shieldDescription, "Gli scudi che hai in tasca. Si guadagnano, non si comprano.",                          \
      "The shields in your pocket. Earned, never bought.")                                                             \
    X(text, pipelineTitle, "Pipeline", "Pipeline")                                                                     \
    X(text, activeDeals, "deal attivi", "active deals")                                                                \
    X(text, byStage, "Per fase", "By stage")                                                                           \
    X(text, noData, "Nessun dato", "No data")                                                                          \
    X(text, weighted, "pesato", "weighted")                                                                            \
    X(text, briefingTitle, "Briefing", "Briefing")                                                                     \
    X(text, briefingDescription, "Briefing del giorno", "Today's briefing")                                            \
    X(text, today, "Oggi", "Today")                                                                                    \
    X(text, noEvents, "Nessun evento", "No events")                                                                    \
    X(text, noCalendarEvents, "Nessun evento in calendario", "No calendar events")                                     \
    X(text, todayEvents, "Eventi di oggi", "Today's events")                                                           \
    X(text, nextMoves, "Prossime mosse", "Next moves")                                                                 \
    X(text, recommendedActions, "Azioni consigliate", "Recommended actions")                                           \
    X(text, allClear, "Tutto in ordine!", "All clear!")                                                                \
    X(text, noUrgentActions, "Nessuna azione urgente", "No urgent actions")                                            \
    X(text, noUrgentActionsExclaimed, "Nessuna azione urgente!", "No urgent actions!")                                 \
    X(text, openAppToRefresh, "Apri Talvo SI per aggiornare", "Open Talvo SI to refresh")                              \
    X(text, mayBeOutdated, "Potrebbe non essere aggiornato", "May be outdated")                                        \
    X(text, moveOfTheDay, "Mossa del giorno", "Move of the day")                                                       \
    X(text, noUrgentMove, "Nessuna mossa urgente", "No urgent move")                                                   \
    X(text, allSetForToday, "Tutto in ordine per oggi.", "You're all set for today.")                                  \
    X(text, openDeal, "Apri deal", "Open deal")                                                                        \
    X(text, dueToday, "Da fare oggi", "Due today")                                                                     \
    X(text, thisWeek, "Questa settimana", "This week")                                                                 \
    X(text, whenYouCan, "Quando puoi", "When you can")                                                                 \
    X(text, overdueFollowUp, "Follow-up scaduto", "Overdue follow-up")                                                 \
    X(text, lastContactLongAgo, "Ultimo contatto: molto tempo fa", "Last contact: a long time ago")                    \
    X(text, inProgress, "In corso", "In progress")                                                                     \
    X(text, scan, "Scansiona", "Scan")                                                                                 \
    X(text, myCard, "Il mio biglietto", "My card")                                                                     \
    X(text, recording, "Registrazione", "Recording")                                                                   \
    X(text, paused, "In pausa", "Paused")                                                                              \
    X(text, stop, "Ferma", "Stop")                                                                                     \
    X(count, urgentCount, "%1 urgenti", "%1 urgent")                                                                   \
    X(count, overdueCount, "%1 scaduti", "%1 overdue")                                                                 \
    X(count, overdueFollowUpsCount, "%1 follow-up scaduti", "%1 overdue follow-ups")                                   \
    X(count, atRiskCount, "%1 a rischio", "%1 at risk")                                                                \
    X(count, lastContactDaysAgo, "Ultimo contatto: %1 giorni fa", "Last contact: %1 days ago")                         \
    X(progress, cardsProgress, "%1/%2 biglietti", "%1/%2 cards")                                                       \
    X(progress, connectionsProgress, "%1/%2 contatti", "%1/%2 connections")

#define TALVO_WIDGET_COPY_PARAMETERS_text
#define TALVO_WIDGET_COPY_PARAMETERS_count qint64 n,
#define TALVO_WIDGET_COPY_PARAMETERS_progress qint64 n, qint64 m,

class WidgetCopy final {
public:
    WidgetCopy() = delete;

#define TALVO_WIDGET_COPY_DECLARE(shape, name, italian, english)                                                       \
    static QString name(TALVO_WIDGET_COPY_PARAMETERS_##shape const std::optional<QString>& locale = std::nullopt);
    TALVO_WIDGET_COPY(TALVO_WIDGET_COPY_DECLARE)
#undef TALVO_WIDGET_COPY_DECLARE
};

} // namespace talvo::sharedkit
