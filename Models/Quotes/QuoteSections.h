#pragma once

// The sections of a quote document and the rules of editing their list: the
// quote lines are always printed and the cover page always stays first.

#include "Support/Coding/Record.h"

#include <QList>
#include <QSet>
#include <QString>

namespace talvo::models {

// One section of a quote document and its switch.
struct QuoteDesignElement {
    QString id;
    bool enabled = true;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        // A switch that is missing or no boolean prints the section.
        v(r.enabled, "enabled", Field::lenient);
    }
    friend bool operator==(const QuoteDesignElement&, const QuoteDesignElement&) = default;
};

// How a section list sent by the service is read: entries that cannot be read
// are skipped, and a value that is not a list leaves the field absent.
inline constexpr Options MazzoLossyElements = Field::lenient | ListCoding::lossy;

namespace QuoteDesignElements {

inline constexpr const char* alwaysOnId = "lines";
inline constexpr const char* pinnedId = "cover";

// The catalogue of section identifiers, in default order.
const QList<QString>& allIds();
// One entry per identifier in default order; all on but "signature".
const QList<QuoteDesignElement>& defaults();

bool isAlwaysOn(const QString& id);
bool isPinned(const QString& id);

// The list as every resolved design shows it: the defaults when absent, the
// lines switched on and the first cover moved to the top. Nothing is added or
// removed.
QList<QuoteDesignElement> normalized(const std::optional<QList<QuoteDesignElement>>& elements);

// Switches every entry with that identifier; the lines stay on whatever is asked.
QList<QuoteDesignElement> setEnabled(QList<QuoteDesignElement> elements, const QString& id, bool enabled);

// A drag and drop of the entries at `offsets` to `toOffset`, counted in the
// list before the move. The cover never moves and nothing is dropped above a
// cover that heads the list.
QList<QuoteDesignElement> move(QList<QuoteDesignElement> elements, const QSet<qsizetype>& offsets, qsizetype toOffset);

} // namespace QuoteDesignElements

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteDesignElement)
