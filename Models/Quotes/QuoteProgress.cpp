/*
 * Maps a status text to the suggested move and to the state of the four progress steps. Both
 * functions depend on their arguments alone and are independent of each other.
 */
#include "Models/Quotes/QuoteProgress.h"

namespace talvo::models::QuoteMoment {

QuoteMomentKind kind(const QString& status, qint64 viewCount, bool dealAlreadyWon, bool newVersionPossible)
{
    if (status == u"draft")
        return QuoteMomentKind::share;
    if (status == u"sent")
        return viewCount > 0 ? QuoteMomentKind::prepCall : QuoteMomentKind::followUp;
    if (status == u"accepted")
        return dealAlreadyWon ? QuoteMomentKind::none : QuoteMomentKind::markWon;
    // Unlike steps(), which groups "expired" with "sent", this groups it with "rejected".
    if (status == u"expired" || status == u"rejected")
        return newVersionPossible ? QuoteMomentKind::newVersion : QuoteMomentKind::none;
    // Reached by a status outside the five above, the empty text included.
    return QuoteMomentKind::none;
}

std::array<QuoteStepState, 4> steps(const QString& status, qint64 viewCount)
{
    using S = QuoteStepState;
    if (status == u"draft")
        return {S::current, S::todo, S::todo, S::todo};
    // A sent or expired quote waits on its decision once viewed, on its first view before that.
    if (status == u"sent" || status == u"expired")
        return viewCount > 0 ? std::array{S::done, S::done, S::done, S::current}
                             : std::array{S::done, S::done, S::current, S::todo};
    // "accepted" and "rejected" end here, and so does a text not tested above: "Draft" shows four
    // finished steps, while kind() gives none for it.
    return {S::done, S::done, S::done, S::done};
}

} // namespace talvo::models::QuoteMoment
