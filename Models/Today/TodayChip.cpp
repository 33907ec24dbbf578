/*
 * Gives assistant chips their wire vocabulary, their decoding rules and the readings the client
 * makes of them. A chip is built either by the constructor or by the JSON codec, which reads the
 * members leniently and leaves it to afterDecode to reject or complete the result. The intent and
 * type stay stored as they are, while verb and resolvedType interpret them on each call, so an
 * unrecognised value is tolerated rather than refused.
 */
#include "Models/Today/TodayChip.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {

// The argument serves only to pick the overload. The table is built once, on the first call, and
// shared by later ones.
const EnumTable<OggiChipType>& enumTable(OggiChipType)
{
    using T = OggiChipType;
    static const auto table = EnumTable<T>::withUnknown(T::unknown,
                                                        {
                                                            {T::action, "action"},
                                                            {T::quick, "quick"},
                                                            {T::thread, "thread"},
                                                            {T::unknown, "unknown"},
                                                        });
    return table;
}

const EnumTable<OggiChipVerb>& enumTable(OggiChipVerb)
{
    using V = OggiChipVerb;
    // These texts are what OggiChip::verb matches an intent against, so changing one changes which
    // chips are recognised. They are not the enumerator names: openBrief travels as "open_brief".
    // A new verb needs both an enumerator and an entry here; without the entry its intent reads as
    // unknown.
    static const auto table = EnumTable<V>::withUnknown(V::unknown,
                                                        {
                                                            {V::call, "call"},
                                                            {V::write, "write"},
                                                            {V::record, "record"},
                                                            {V::openBrief, "open_brief"},
                                                            {V::prepareQuote, "prepare_quote"},
                                                            {V::writeRecap, "write_recap"},
                                                            {V::sendMaterials, "send_materials"},
                                                            {V::openDeal, "open_deal"},
                                                            {V::voiceDebrief, "voice_debrief"},
                                                            {V::startReview, "start_review"},
                                                            {V::followUpQuote, "follow_up_quote"},
                                                            {V::reviewLinks, "review_links"},
                                                            {V::connectCalendar, "connect_calendar"},
                                                            {V::scanCard, "scan_card"},
                                                            {V::reopenDeal, "reopen_deal"},
                                                            {V::reopenSnooze, "reopen_snooze"},
                                                            {V::reopenDismiss, "reopen_dismiss"},
                                                            {V::createKickoff, "create_kickoff"},
                                                            {V::qualifyLead, "qualify_lead"},
                                                            {V::openRootCause, "open_root_cause"},
                                                            {V::later, "later"},
                                                            {V::another, "another"},
                                                            {V::talked, "talked"},
                                                            {V::noAnswer, "no_answer"},
                                                            {V::notSeen, "not_seen"},
                                                            {V::dismiss, "dismiss"},
                                                            {V::more, "more"},
                                                            {V::recapWants, "recap_wants"},
                                                            {V::recapWentWell, "recap_went_well"},
                                                            {V::recapPostponed, "recap_postponed"},
                                                            {V::recapVoice, "recap_voice"},
                                                            {V::recapTomorrow, "recap_tomorrow"},
                                                            {V::recapSaveLesson, "recap_save_lesson"},
                                                            {V::recapNotSo, "recap_not_so"},
                                                            {V::recapEnough, "recap_enough"},
                                                            {V::reply, "reply"},
                                                            {V::unknown, "unknown"},
                                                        });
    return table;
}

OggiChip::OggiChip(QString id, QString label, OggiChipType type, bool primary, std::optional<QString> intent,
                   CodableJSON::Object params)
    : id(std::move(id)), label(std::move(label)), type(type), primary(primary), params(std::move(params))
{
    // Both uses of this-> matter. The parameters hide the members of the same name, and the id
    // parameter has already been moved from in the initialiser list, so the fallback must read the
    // member.
    this->intent = intent ? std::move(*intent) : this->id;
}

// Applies the rules that span several members, once the lenient reads are over. The constructor
// does not go through here, so its callers must supply an id and a label themselves.
void OggiChip::afterDecode()
{
    // A lenient read lets a missing or wrongly typed text through as an empty one, so this single
    // test covers all those cases. The failure names the key "id" even when the label is the empty
    // one.
    if (id.isEmpty() || label.isEmpty())
        throw DecodeFailure(QStringLiteral("chip senza id o label"), "id", DecodeError::Kind::invalidValue);
    // Runs after the id is known to be non-empty, so a decoded chip always has an intent. A chip
    // with the id "call" and no intent gets the intent "call" and so the verb call.
    if (intent.isEmpty())
        intent = id;
}

// Worked out from the intent on each call, so it follows a later change to that field. The
// original text stays in intent when the verb is unknown.
OggiChipVerb OggiChip::verb() const { return caseFromWire<OggiChipVerb>(intent).value_or(OggiChipVerb::unknown); }

// The stored type is left as unknown, so comparing chips still tells an unrecognised type from a
// real thread chip.
OggiChipType OggiChip::resolvedType() const { return type == OggiChipType::unknown ? OggiChipType::thread : type; }

// The named getters such as dealId and eventId all go through here. A missing key gives none, and
// so does a value for which textValue has no text; callers cannot tell the two apart.
std::optional<QString> OggiChip::param(const QString& key) const
{
    const auto it = params.constFind(key);
    if (it == params.constEnd())
        return std::nullopt;
    return it->textValue();
}

} // namespace talvo::models

// Stands outside the namespace like its declaration in the header, hence the full type name.
TALVO_DEFINE_JSON_CODEC(talvo::models::OggiChip)
