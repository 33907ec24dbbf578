#pragma once

// One objection card of the playbook: what to acknowledge, ask, answer and
// avoid for one kind of objection, with variants chosen by the other party's
// words. Plain values, safe on any thread.

#include "CallCoach/Protocol/CoachEnums.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::coach {

struct ObjectionCardVariant {
    static constexpr int maxTextLength = 90;

    QString trigger; // the words that select this variant
    QString acknowledge;
    QString question; // never empty once read
    QString answer;

    // The variant's texts collapsed to their limit, as the playbook stores them.
    static ObjectionCardVariant make(const QString& trigger, const QString& acknowledge, const QString& question,
                                     const QString& answer);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.trigger, "trigger", Field::lenient);
        v(r.acknowledge, "acknowledge", Field::lenient);
        v(r.question, "question", Field::lenient);
        v(r.answer, "answer", Field::lenient);
    }
    void afterDecode(); // "Variante senza domanda"
    friend bool operator==(const ObjectionCardVariant&, const ObjectionCardVariant&) = default;
};

struct ObjectionCard {
    static constexpr int maxLabelLength = 30;
    static constexpr int maxTextLength = 90;
    static constexpr int maxVariants = 4;

    CopilotObjectionType type = CopilotObjectionType::other;
    QString label;
    QString acknowledge;
    QString question; // never empty once read
    QString answer;
    QString avoid;
    QList<ObjectionCardVariant> variants;

    // The card with its texts collapsed to their limits; the variants as given.
    static ObjectionCard make(CopilotObjectionType type, const QString& label, const QString& acknowledge,
                              const QString& question, const QString& answer, const QString& avoid,
                              QList<ObjectionCardVariant> variants = {});

    // The first variant whose trigger words stand, in order and unbroken, among
    // the folded words of what the other party said; nothing when none does.
    std::optional<ObjectionCardVariant> variant(const QString& counterpartWords) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type", Field::lenient);
        v(r.label, "label", Field::lenient);
        v(r.acknowledge, "acknowledge", Field::lenient);
        v(r.question, "question", Field::lenient);
        v(r.answer, "answer", Field::lenient);
        v(r.avoid, "avoid", Field::lenient);
        v(r.variants, "variants", Field::lenient | ListCoding::lossy);
    }
    void afterDecode(); // "Scheda senza domanda"
    friend bool operator==(const ObjectionCard&, const ObjectionCard&) = default;
};

} // namespace talvo::coach

TALVO_DECLARE_JSON_CODEC(talvo::coach::ObjectionCardVariant)
TALVO_DECLARE_JSON_CODEC(talvo::coach::ObjectionCard)
