#include "Models/Today/TodayChip.h"

#include "Models/Chat/detail/JsonTree.h"
#include "Models/Today/TodayJson.h"

namespace talvo::models {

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
    this->intent = intent ? std::move(*intent) : this->id;
}

OggiChipVerb OggiChip::verb() const { return caseFromWire<OggiChipVerb>(intent).value_or(OggiChipVerb::unknown); }

OggiChipType OggiChip::resolvedType() const { return type == OggiChipType::unknown ? OggiChipType::thread : type; }

std::optional<QString> OggiChip::param(const QString& key) const
{
    const auto it = params.constFind(key);
    if (it == params.constEnd())
        return std::nullopt;
    return it->textValue();
}

} // namespace talvo::models

namespace talvo {

using models::OggiChip;
using models::OggiChipType;
namespace tj = models::todayjson;

bool JsonCodec<OggiChip>::decode(const json::value& v, OggiChip& out, const Options&, DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::object& object = v.get_object();
    const auto id = tj::text(object, "id");
    const auto label = tj::text(object, "label");
    if (!id || id->isEmpty() || !label || label->isEmpty())
        throw DecodeFailure(QStringLiteral("chip senza id o label"), "id");
    out.id = *id;
    out.label = *label;
    out.type = tj::wireCase(tj::member(object, "type"), OggiChipType::unknown);
    out.primary = tj::boolean(object, "primary").value_or(false);
    out.intent = tj::text(object, "intent").value_or(QString());
    if (out.intent.isEmpty())
        out.intent = out.id;
    out.params.clear();
    if (const json::value* params = tj::member(object, "params"); params && params->is_object()) {
        if (auto converted = models::chatjson::fromTree(*params))
            out.params = *converted->objectValue();
    }
    return true;
}

json::value JsonCodec<OggiChip>::encode(const OggiChip& value, const Options&, EncodeContext&)
{
    json::value result(json::object_kind);
    json::object& object = result.get_object();
    object["id"] = tj::textValue(value.id);
    object["label"] = tj::textValue(value.label);
    object["type"] = tj::wireValue(value.type);
    if (value.primary)
        object["primary"] = true;
    object["intent"] = tj::textValue(value.intent);
    if (!value.params.isEmpty())
        object["params"] = models::chatjson::toTree(value.params);
    return result;
}

} // namespace talvo
