/*
 * Supplies the preset pipeline stages for each business model and derives stage keys from their
 * labels. defaultStages() picks a table and turns each row into an OnboardingStageDraft, calling
 * stageKey() for the key. The rest binds the header's records to the JSON codec, one line for each
 * record declared there.
 */
#include "Models/Account/OnboardingWizard.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingPrefillField)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingPrefillDraft)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingPrefillRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingPrefillResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingSeedMemoryRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingBusinessModelRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingSeedMemoryResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingStageDraft)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingVerticalDraft)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingSuggestPipelineRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingSuggestPipelineResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingConfigurePipelineRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingConfigurePipelineResponse)

namespace talvo::models {

namespace {

// A row holds no key, because the key is computed from the label: rewording a label also changes
// the key of its stage.
struct BusinessModelPreset {
    const char* label; // UTF-8
    qint64 probability;
    const char* kind;
};

// Row order is stage order. Each of the four tables has four open stages with rising probability,
// then a won stage at 100 and a lost one at 0.
const BusinessModelPreset recurringServicePresets[] = {
    {"Segnalazione", 10, "open"},       {"Primo colloquio", 30, "open"}, {"Preventivo inviato", 50, "open"},
    {"Lettera d'incarico", 80, "open"}, {"Cliente attivo", 100, "won"},  {"Non acquisito", 0, "lost"},
};
const BusinessModelPreset projectPresets[] = {
    {"Primo contatto", 10, "open"}, {"Analisi esigenze", 25, "open"}, {"Proposta inviata", 50, "open"},
    {"Negoziazione", 75, "open"},   {"Firmato", 100, "won"},          {"Perso", 0, "lost"},
};
const BusinessModelPreset physicalProductPresets[] = {
    {"Lead", 10, "open"},       {"Demo o sopralluogo", 30, "open"}, {"Offerta inviata", 50, "open"},
    {"Trattativa", 75, "open"}, {"Ordine ricevuto", 100, "won"},    {"Perso", 0, "lost"},
};
const BusinessModelPreset otherPresets[] = {
    {"Lead", 10, "open"},       {"Qualificato", 30, "open"}, {"Proposta inviata", 50, "open"},
    {"Trattativa", 70, "open"}, {"Vinto", 100, "won"},       {"Perso", 0, "lost"},
};

// Takes a whole code point, so letters outside the 16-bit range are judged correctly and not as
// two surrogate halves.
bool isStageKeyCharacter(char32_t scalar)
{
    // Letters, marks and digits of every script.
    switch (QChar::category(scalar)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    // Covers characters such as the superscript two, so "m²" keeps it in the key.
    case QChar::Number_Other:
        return true;
    default:
        return QChar::isLetter(scalar);
    }
}

} // namespace

QList<OnboardingStageDraft> OnboardingBusinessModelRules::defaultStages(OnboardingBusinessModel model)
{
    // The table must come in by reference: passed by value, the array would decay to a pointer and
    // the range loop would not compile.
    const auto build = [](const auto& presets) {
        QList<OnboardingStageDraft> stages;
        for (const BusinessModelPreset& preset : presets) {
            const QString label = QString::fromUtf8(preset.label);
            stages.append({stageKey(label), label, preset.probability, QString::fromLatin1(preset.kind), std::nullopt});
        }
        return stages;
    };
    switch (model) {
    case OnboardingBusinessModel::recurringService:
        return build(recurringServicePresets);
    case OnboardingBusinessModel::project:
        return build(projectPresets);
    case OnboardingBusinessModel::physicalProduct:
        return build(physicalProductPresets);
    case OnboardingBusinessModel::other:
        // Leaves the switch for the final return, which also serves a value outside the listed
        // cases.
        break;
    }
    return build(otherPresets);
}

QString OnboardingBusinessModelRules::stageKey(const QString& label)
{
    // Accents go by decomposing and dropping the combining marks.
    QString folded;
    // Only non-spacing marks are dropped, so "Qualità" becomes "Qualita" while spacing marks of
    // other scripts stay.
    for (const char32_t scalar : label.normalized(QString::NormalizationForm_D).toUcs4())
        if (QChar::category(scalar) != QChar::Mark_NonSpacing)
            folded.append(QString::fromUcs4(&scalar, 1));
    folded = folded.toLower();

    QString key;
    // Tells whether the last character was already replaced. In "Qualità / prezzo" the space,
    // slash and space give a single "_", hence "qualita_prezzo"; "Lettera d'incarico" gives
    // "lettera_d_incarico".
    bool previousWasOther = false;
    for (const char32_t scalar : folded.toUcs4()) {
        if (isStageKeyCharacter(scalar)) {
            key.append(QString::fromUcs4(&scalar, 1));
            previousWasOther = false;
        } else {
            if (!previousWasOther)
                key.append(QLatin1Char('_'));
            previousWasOther = true;
        }
    }
    // Trimming comes before the empty test, so a label of pure punctuation, reduced to "_", ends
    // as "stage".
    while (key.startsWith(QLatin1Char('_')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('_')))
        key.chop(1);
    return key.isEmpty() ? QStringLiteral("stage") : key;
}

} // namespace talvo::models
