/*
 * Supplies the built-in design proposals and prepares the text sent when asking the service for
 * more. Both kinds of proposal share one record type, so the editor can apply them the same way.
 */
#include "Models/Quotes/QuoteDesignSuggestion.h"

#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

namespace {

QuoteDesignProposal suggestionBuiltIn(const char* name, const char* note, QuoteDesignStyle style, const char* accent,
                                      QuoteDesignFont font, QuoteCover cover)
{
    // Absent logo, texts and sections mark these fields as not set by the proposal.
    QuoteDesign design(style, QString::fromLatin1(accent), font, Patch<QString>::absent(), std::nullopt, std::nullopt,
                       std::move(cover), std::nullopt);
    return {QString::fromUtf8(name), QString::fromUtf8(note), std::move(design)};
}

} // namespace

// Two proposals with the same name and note share an id, whatever their designs.
QString QuoteDesignProposal::id() const { return name + QLatin1Char('|') + note; }

const QList<QuoteDesignProposal>& QuoteDesignProposal::builtIn()
{
    // Italian only, like the rest of the editor's sample content.
    static const QList<QuoteDesignProposal> proposals{
        suggestionBuiltIn("Studio sobrio", "Classico, blu notte, serif", QuoteDesignStyle::classic, "1F2A5C",
                          QuoteDesignFont::serif, QuoteCover::none()),
        suggestionBuiltIn("Notte editoriale", "Moderno, copertina a texture, serif", QuoteDesignStyle::modern, "1F2A5C",
                          QuoteDesignFont::serif, QuoteCover::procedural(QStringLiteral("texture"))),
        suggestionBuiltIn("Lineare", "Minimal, blu profondo, senza copertina", QuoteDesignStyle::minimal, "2B2F3A",
                          QuoteDesignFont::sans, QuoteCover::none()),
    };
    return proposals;
}

// Trimming comes before cutting so that outer blanks do not use up the limit: five leading blanks
// followed by 300 characters keep all 300. The cut counts graphemes, so a combined character is
// not split.
QuoteDesignSuggestRequest::QuoteDesignSuggestRequest(const QString& description)
    : description(firstGraphemes(description.trimmed(), maxDescriptionLength))
{
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteDesignProposal)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteDesignSuggestRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteDesignSuggestResult)
