/*
 * Gives the company link, list, overview and merge types their JSON codecs, and list rows their
 * hash. The row codec reads one JSON object twice, as a company and as figures, and on writing
 * lays the figures over the company's object. CompanyListFigures is the go-between in hashing,
 * decoding and encoding, so a new figure has to be added in all three.
 */
#include "Models/Companies/CompanyLinks.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

// The company's hash seeds that of the figures, so every member compared by equality takes part.
size_t qHash(const CompanyListItem& item, size_t seed) noexcept
{
    const CompanyListFigures figures{item.contactsCount, item.openDealsCount, item.openDealsValue, item.lastActivityAt};
    return hashing::hashValue(figures, hashing::hashValue(item.company, seed));
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyContact)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyContactAssociation)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyListFigures)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyStats)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyOverview)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyMergeCounts)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyMergeResult)

// Hand-written: a row is the company's own members with its figures beside them in one object.
bool talvo::JsonCodec<talvo::models::CompanyListItem>::decode(const boost::json::value& v,
                                                              talvo::models::CompanyListItem& out,
                                                              const talvo::Options& o, talvo::DecodeContext& ctx)
{
    // The company first: a row without a readable company is no row.
    models::Company company;
    decodeValue(v, company, o, ctx);
    models::CompanyListFigures figures;
    decodeValue(v, figures, o, ctx);
    // The values are matched to the members of CompanyListItem by position. The two counts share a
    // type, so swapping them would still compile.
    out = {std::move(company), figures.contactsCount, figures.openDealsCount, figures.openDealsValue,
           figures.lastActivityAt};
    return true;
}

boost::json::value talvo::JsonCodec<talvo::models::CompanyListItem>::encode(const talvo::models::CompanyListItem& value,
                                                                            const talvo::Options& o,
                                                                            talvo::EncodeContext& ctx)
{
    // The company's object becomes the row itself, and the figures are added to it.
    boost::json::value row = encodeValue(value.company, o, ctx);
    const models::CompanyListFigures figures{value.contactsCount, value.openDealsCount, value.openDealsValue,
                                             value.lastActivityAt};
    const boost::json::value encoded = encodeValue(figures, o, ctx);
    // A figure replaces a company member of the same key. get_object does not check the kind, so
    // both encoded values must be objects.
    for (const auto& member : encoded.get_object())
        row.get_object().insert_or_assign(member.key(), member.value());
    return row;
}
