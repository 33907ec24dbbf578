#pragma once

// The evening recap of the today page: the day's facts, one question and the
// day's balance ("bilancio"). Only the recap's day and the question's text are
// required; every other part that is damaged takes its default, so a recap is
// never lost to one bad field. Stored texts are trimmed and never blank.

#include "Models/Chat/ChatWidget.h"
#include "Models/Chat/CodableJSON.h"
#include "Models/Goals/GoalsSupport.h"
#include "Support/Coding/Record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

namespace recaptext {
// Trimmed of white space and line breaks; none when nothing is left.
std::optional<QString> trimmedOrNil(const QString& text);
std::optional<QString> trimmedOrNil(const std::optional<QString>& text);
} // namespace recaptext

struct OggiRecapFacts {
    QStringList today; // cleaned, blanks dropped
    QStringList open;  // cleaned, blanks dropped
    std::optional<QString> tomorrow;

    void afterDecode();

    bool isEmpty() const { return today.isEmpty() && open.isEmpty() && !tomorrow; }
    // "a, b." from the clauses of today.
    std::optional<QString> todayLine() const;
    // "A. B." with every clause after the first capitalised.
    std::optional<QString> openLine() const;
    std::optional<QString> tomorrowLine() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.today, "today", goals::lossyArray);
        v(r.open, "open", goals::lossyArray);
        v(r.tomorrow, "tomorrow", Field::lenient);
    }
    friend bool operator==(const OggiRecapFacts&, const OggiRecapFacts&) = default;
};

struct OggiRecapQuestion {
    QString text; // cleaned; "domanda senza testo" when blank
    std::optional<QString> detail;
    std::optional<QString> eventId;

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.text, "text", Field::optional | Field::lenient);
        v(r.detail, "detail", Field::lenient);
        v(r.eventId, "eventId", Field::lenient);
    }
    friend bool operator==(const OggiRecapQuestion&, const OggiRecapQuestion&) = default;
};

// The short recap that the assistant's message carries. "recapId" falls back
// to "id" when it holds no text; "answered" is written only when true.
struct OggiRecap {
    QString day; // cleaned; "recap senza day" when blank
    std::optional<QString> recapId;
    OggiRecapFacts facts;
    std::optional<OggiRecapQuestion> question;
    bool hasBilancio = false;
    bool answered = false;

    friend bool operator==(const OggiRecap&, const OggiRecap&) = default;
};

struct OggiRecapBilancio {
    std::optional<QString> highlight;
    std::optional<QString> improve;
    std::optional<QString> lesson;
    std::optional<QString> tomorrow;
    std::optional<QString> tomorrowTodoId;

    void afterDecode();
    // One string entry per present field, under its wire key.
    CodableJSON::Object jsonObject() const;
    // None of highlight, improve, lesson and tomorrow is present.
    bool hasNoContent() const { return !highlight && !improve && !lesson && !tomorrow; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.highlight, "highlight", Field::lenient);
        v(r.improve, "improve", Field::lenient);
        v(r.lesson, "lesson", Field::lenient);
        v(r.tomorrow, "tomorrow", Field::lenient);
        v(r.tomorrowTodoId, "tomorrowTodoId", Field::lenient);
    }
    friend bool operator==(const OggiRecapBilancio&, const OggiRecapBilancio&) = default;
};

// One day's full recap, read from the service and never sent back: decoding
// fails only for a value that is not an object.
struct OggiRecapDetail {
    QString day; // cleaned; may be empty
    std::optional<QString> recapId;
    OggiRecapFacts facts;
    std::optional<OggiRecapQuestion> question;
    std::optional<OggiRecapBilancio> bilancio; // never without content
    std::optional<Date> answeredAt;
    std::optional<Date> lessonSavedAt;
    std::optional<Date> correctedAt;
    std::optional<Date> seenAt;
    std::optional<ChatWidget> widget; // only of the evening recap type
    bool lessonDiscarded = false;

    OggiRecapDetail() = default;
    // Without `lessonDiscarded`, a corrected recap counts as discarded.
    OggiRecapDetail(QString day, std::optional<QString> recapId, OggiRecapFacts facts,
                    std::optional<OggiRecapQuestion> question, std::optional<OggiRecapBilancio> bilancio,
                    std::optional<Date> answeredAt, std::optional<Date> lessonSavedAt, std::optional<Date> correctedAt,
                    std::optional<Date> seenAt, std::optional<ChatWidget> widget,
                    std::optional<bool> lessonDiscarded = std::nullopt);

    // The lesson still waits for the user to save or discard it.
    bool lessonPending() const { return bilancio && bilancio->lesson && !lessonSavedAt && !lessonDiscarded; }

    friend bool operator==(const OggiRecapDetail&, const OggiRecapDetail&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::OggiRecapFacts)
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiRecapQuestion)
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiRecap)
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiRecapBilancio)
// Decoding only: encoding writes an empty object, as the record is never sent.
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiRecapDetail)
