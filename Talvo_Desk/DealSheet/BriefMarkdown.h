#pragma once

// The pre-call brief as lines: headings, bullets and paragraphs, each with its
// inline emphasis kept and every other inline syntax (links included) reduced
// to its text. Pure; any thread.

#include "Models/Today/OggiSafeMarkdown.h"

#include <QList>
#include <QString>

namespace talvo::desk {

struct BriefMarkdown {
    struct Line {
        enum class Kind { heading, bullet, paragraph };
        Kind kind = Kind::paragraph;
        QString text; // the Markdown of the line, without its marker

        // Classifies one trimmed, non-empty line.
        static Line classify(const QString& line);
        // "h:", "b:" or "p:" before the text.
        QString identity() const;

        friend bool operator==(const Line&, const Line&) = default;
    };

    // The lines in text order. Every line break counts (CR LF as one); blank
    // lines leave no trace.
    static QList<Line> parse(const QString& markdown);
    // Spaces and tabs off both ends; line breaks and other blanks stay. The deal sheet trims its texts so too.
    static QString trimmedSpacesAndTabs(const QString& text);
    // One line's text as styled runs; the recap lines of the status summary use it too.
    static models::StyledText inlineText(const QString& text);
    // Inline Markdown as rich text for texts whose links may be followed (the
    // meeting chat's answers): emphasis, code and links kept. Such texts are
    // the service's words built from what was said in a meeting, so only a
    // web link (http, https) becomes clickable; any other keeps its label as text.
    static QString linkedRichText(const QString& text);
    // Whether a link target may be handed to the browser: http or https, with a host.
    static bool isWebLink(const QString& target);
};

} // namespace talvo::desk
