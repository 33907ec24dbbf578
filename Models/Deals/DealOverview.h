#pragma once

// The deal overview of the deal sheet: the deal with its contact and company
// lines, its quote summary, progress and priority. Only the deal is
// required; every other field that is missing or unreadable is simply absent,
// so one bad line never costs the sheet its header.

#include "Models/Deals/Deal.h"
#include "Models/Deals/DealPriority.h"
#include "Models/Deals/DealProgress.h"
#include "Models/Deals/DealQuoteSummary.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// The contact line of the overview. "id" is always written; the others only when held.
struct MazzoOverviewContact {
    QString id;
    std::optional<QString> contactName;
    std::optional<QString> company; // the contact's company as text

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
        v(r.contactName, "contactName", Field::lenient);
        v(r.company, "company", Field::lenient);
    }
    friend bool operator==(const MazzoOverviewContact&, const MazzoOverviewContact&) = default;
};

// The company line of the overview.
struct MazzoOverviewCompany {
    QString id;
    std::optional<QString> name;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
        v(r.name, "name", Field::lenient);
    }
    friend bool operator==(const MazzoOverviewCompany&, const MazzoOverviewCompany&) = default;
};

// Answer of GET "/api/deals/<id>/overview".
struct DealOverviewMazzo {
    Deal deal;
    std::optional<MazzoOverviewContact> contact;
    std::optional<MazzoOverviewCompany> company;
    std::optional<DealQuoteSummary> quote;
    std::optional<DealProgress> progress;
    std::optional<DealPriority> priority;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.deal, "deal");
        v(r.contact, "contact", Field::lenient);
        v(r.company, "company", Field::lenient);
        v(r.quote, "quote", Field::lenient);
        v(r.progress, "progress", Field::lenient);
        v(r.priority, "priority", Field::lenient);
    }
    friend bool operator==(const DealOverviewMazzo&, const DealOverviewMazzo&) = default;
};

// Answer of the deal count: the first page of the deal list, of which only the total is read.
struct MazzoDealCountResponse {
    qint64 total = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.total, "total", Field::lenient | IntegerCoding::rounded);
    }
    friend bool operator==(const MazzoDealCountResponse&, const MazzoDealCountResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MazzoOverviewContact)
TALVO_DECLARE_JSON_CODEC(talvo::models::MazzoOverviewCompany)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealOverviewMazzo)
TALVO_DECLARE_JSON_CODEC(talvo::models::MazzoDealCountResponse)
