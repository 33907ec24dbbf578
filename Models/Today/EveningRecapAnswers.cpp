/*
 * Turns the service's answers to a saved lesson and to a correction into the typed results the app
 * uses. Each decode first reads the JSON into a wire record that keeps the alternative keys apart,
 * then lets the record's resolving methods choose among them. The wire records live only for the
 * length of that call, so the precedence between keys is settled here and callers see just the
 * outcome.
 */
#include "Models/Today/EveningRecapAnswers.h"

#include "Models/Chat/CodableJSON.h"
#include "Models/Goals/GoalsSupport.h"
#include "Models/Today/EveningRecap.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

namespace {

struct RecapLessonWire {
    std::optional<bool> reinforced;
    std::optional<bool> twin;
    std::optional<QString> status;
    std::optional<ChatWidget> widget;
    std::optional<QString> title;
    std::optional<CodableJSON> candidate;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.reinforced, "reinforced", Field::lenient);
        v(r.twin, "twin", Field::lenient);
        v(r.status, "status", Field::lenient);
        v(r.widget, "widget", Field::lenient);
        v(r.title, "title", Field::lenient);
        v(r.candidate, "candidate", Field::lenient);
    }

    // Asks the sources in a fixed order, and the first one that gives an answer ends the search,
    // even with false: "reinforced" false beside "twin" true yields false. With no usable source
    // the lesson counts as new.
    bool resolvedReinforced() const
    {
        if (reinforced)
            return *reinforced;
        if (twin)
            return *twin;
        if (widget) {
            // Only a boolean or a number in the widget's data counts as an answer; a string such
            // as "true" is passed over and the status decides. A number that has no boolean
            // reading counts as false and still keeps the status from being asked.
            const auto entry = widget->data.constFind(QStringLiteral("reinforced"));
            if (entry != widget->data.cend()
                && (entry->kind() == CodableJSON::Kind::boolean || entry->kind() == CodableJSON::Kind::number))
                return entry->boolValue().value_or(false);
        }
        if (status)
            return *status == QLatin1String("reinforced");
        return false;
    }

    // A blank title of its own does not end the search: "  " beside a candidate titled "Prezzi"
    // yields "Prezzi".
    std::optional<QString> resolvedTitle() const
    {
        if (auto own = recaptext::trimmedOrNil(title))
            return own;
        // The candidate may be any JSON value, so its kind is checked before a member is looked
        // up.
        if (candidate && candidate->kind() == CodableJSON::Kind::object)
            if (const auto entry = candidate->member(QStringLiteral("title")))
                return entry->textValue();
        return std::nullopt;
    }
};

struct RecapCorrectionEffect {
    std::optional<ChatWidget> widget;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.widget, "widget", Field::lenient);
    }
};

struct RecapCorrectionWire {
    std::optional<QString> text;
    std::optional<QString> message;
    std::optional<QString> reply;
    QList<ChatWidget> widgets;
    QList<RecapCorrectionEffect> effects;
    // Kept optional so that decoding can tell an absent flag from an explicit false.
    std::optional<bool> lessonDiscarded;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.text, "text", Field::lenient);
        v(r.message, "message", Field::lenient);
        v(r.reply, "reply", Field::lenient);
        v(r.widgets, "widgets", goals::lossyArray);
        v(r.effects, "effects", goals::lossyArray);
        v(r.lessonDiscarded, "lessonDiscarded", Field::lenient);
    }

    // The first key that holds a text decides, even a blank one.
    std::optional<QString> resolvedText() const
    {
        // The order of this list is the precedence. A "text" of blanks beside a "reply" of "Ok"
        // yields none, since the reply is not consulted once "text" holds a string.
        for (const std::optional<QString>* candidate : {&text, &message, &reply})
            if (*candidate)
                return recaptext::trimmedOrNil(**candidate);
        return std::nullopt;
    }

    // The two sources are never merged: one widget under "widgets" is enough for those of the
    // effects to be ignored. Otherwise the effects' widgets are taken in their order, and effects
    // without one are skipped.
    QList<ChatWidget> resolvedWidgets() const
    {
        if (!widgets.isEmpty())
            return widgets;
        QList<ChatWidget> fromEffects;
        for (const RecapCorrectionEffect& effect : effects)
            if (effect.widget)
                fromEffects.append(*effect.widget);
        return fromEffects;
    }
};

} // namespace

} // namespace talvo::models

namespace talvo {

// Hand-written: the answer is resolved into the result (reinforced, title); only ever read.
bool JsonCodec<models::OggiRecapLessonResult>::decode(const json::value& v, models::OggiRecapLessonResult& out,
                                                      const Options&, DecodeContext& ctx)
{
    models::RecapLessonWire wire;
    detail::decodeRecord(v, wire, ctx);
    out = models::OggiRecapLessonResult{wire.resolvedReinforced(), wire.widget, wire.resolvedTitle()};
    return true;
}

json::value JsonCodec<models::OggiRecapLessonResult>::encode(const models::OggiRecapLessonResult&, const Options&,
                                                             EncodeContext&)
{
    return json::value(json::object_kind);
}

// Hand-written: the answer is resolved into the correction (text, widgets, discard); only ever read.
bool JsonCodec<models::OggiRecapCorrection>::decode(const json::value& v, models::OggiRecapCorrection& out,
                                                    const Options&, DecodeContext& ctx)
{
    models::RecapCorrectionWire wire;
    detail::decodeRecord(v, wire, ctx);
    // A missing flag means the lesson was discarded; only an explicit false keeps it.
    out = models::OggiRecapCorrection{wire.resolvedText(), wire.resolvedWidgets(), wire.lessonDiscarded.value_or(true)};
    return true;
}

json::value JsonCodec<models::OggiRecapCorrection>::encode(const models::OggiRecapCorrection&, const Options&,
                                                           EncodeContext&)
{
    return json::value(json::object_kind);
}

} // namespace talvo
