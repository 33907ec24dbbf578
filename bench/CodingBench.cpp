// Cost of the record coding next to a plain Boost.JSON parse and serialise of
// the same text: a list of 10,000 contact-like records of 20 fields, one in a
// hundred with an unreadable element in its lossy list.

#include "Support/Coding/Json.h"

#include <benchmark/benchmark.h>

using namespace talvo;

namespace {

enum class Lifecycle { unknown, lead, prospect, customer, churned };
const EnumTable<Lifecycle>& enumTable(Lifecycle)
{
    static const auto table = EnumTable<Lifecycle>::withUnknown(Lifecycle::unknown,
                                                                {{Lifecycle::unknown, "unknown"},
                                                                 {Lifecycle::lead, "lead"},
                                                                 {Lifecycle::prospect, "prospect"},
                                                                 {Lifecycle::customer, "customer"},
                                                                 {Lifecycle::churned, "churned"}});
    return table;
}

struct Address {
    QString street;
    QString city;
    std::optional<QString> postalCode;
    QString country;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.street, "street", Field::optional);
        v(r.city, "city", Field::optional);
        v(r.postalCode, "postalCode", Field::blankIsAbsent);
        v(r.country, "country", Field::optional);
    }
};

struct Tag {
    QString id;
    QString label;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.label, "label");
    }
};

struct Contact {
    QString id;
    QString firstName;
    QString lastName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> companyId;
    std::optional<QString> companyName;
    std::optional<QString> jobTitle;
    Lifecycle lifecycle = Lifecycle::unknown;
    std::optional<double> score;
    std::optional<qint64> dealsCount;
    std::optional<double> lifetimeValue;
    Date createdAt;
    std::optional<Date> lastContactedAt;
    Address address;
    QList<Tag> tags;
    bool isFavourite = false;
    std::optional<QString> ownerId;
    std::optional<QString> notes;
    std::optional<QString> source;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.firstName, "firstName", Field::optional | Field::trim);
        v(r.lastName, "lastName", Field::optional | Field::trim);
        v(r.email, "email", Field::blankIsAbsent);
        v(r.phone, "phone", Field::blankIsAbsent);
        v(r.companyId, "companyId");
        v(r.companyName, "companyName");
        v(r.jobTitle, "jobTitle");
        v(r.lifecycle, "lifecycle", Field::optional);
        v(r.score, "score", Field::lenient);
        v(r.dealsCount, "dealsCount", Field::lenient);
        v(r.lifetimeValue, "lifetimeValue", Field::numberAsText);
        v(r.createdAt, "createdAt");
        v(r.lastContactedAt, "lastContactedAt");
        v(r.address, "address", Field::optional);
        v(r.tags, "tags", ListCoding::lossy | Field::optional);
        v(r.isFavourite, "isFavourite", Field::optional);
        v(r.ownerId, "ownerId");
        v(r.notes, "notes");
        v(r.source, "source");
    }
};

QByteArray sampleText()
{
    static const QByteArray text = [] {
        QByteArray out = "[";
        static const char* stages[] = {"lead", "prospect", "customer", "churned", "partner"};
        for (int i = 0; i < 10000; ++i) {
            if (i)
                out += ',';
            out += QStringLiteral(
                       R"({"id":"c-%1","firstName":"Giulia","lastName":"Rossi %1","email":"giulia.rossi%1@example.it",)"
                       R"("phone":"+39 02 1234 %1","companyId":"co-%2","companyName":"Ferramenta Lombarda S.r.l.",)"
                       R"("jobTitle":"Responsabile acquisti","lifecycle":"%3","score":%4,"dealsCount":%5,)"
                       R"("lifetimeValue":"%6.50","createdAt":%7,"lastContactedAt":"2024-05-01T10:00:00.000Z",)"
                       R"("address":{"street":"Via Roma %5","city":"Milano","postalCode":"20121","country":"IT"},)"
                       R"("tags":[{"id":"t1","label":"VIP"},{"id":"t2","label":"Fiera 2024"}%9],)"
                       R"("isFavourite":%8,"ownerId":"u-7","notes":"Preferisce essere contattata al mattino.",)"
                       R"("source":"web"})")
                       .arg(i)
                       .arg(i % 97)
                       .arg(QLatin1String(stages[i % 5]))
                       .arg(i % 100 / 10.0)
                       .arg(i % 13)
                       .arg(1000 + i)
                       .arg(1700000000000LL + i * 1000LL)
                       .arg(i % 2 ? QStringLiteral("true") : QStringLiteral("false"))
                       // One record in a hundred carries a tag the client cannot read.
                       .arg(i % 100 == 0 ? QStringLiteral(R"(,{"id":3})") : QString())
                       .toUtf8();
        }
        out += ']';
        return out;
    }();
    return text;
}

void plainParse(benchmark::State& state)
{
    const QByteArray text = sampleText();
    for (auto _ : state) {
        json::value v = json::parse(json::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}

void recordDecode(benchmark::State& state)
{
    const QByteArray text = sampleText();
    for (auto _ : state) {
        auto contacts = decodeJson<QList<Contact>>(text, Options(ListCoding::lossy));
        benchmark::DoNotOptimize(contacts);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}

void plainSerialise(benchmark::State& state)
{
    const json::value v = parseJson(sampleText());
    for (auto _ : state) {
        std::string out = json::serialize(v);
        benchmark::DoNotOptimize(out);
    }
}

void recordEncode(benchmark::State& state)
{
    const auto contacts = decodeJson<QList<Contact>>(sampleText(), Options(ListCoding::lossy));
    for (auto _ : state) {
        QByteArray out = encodeJson(contacts);
        benchmark::DoNotOptimize(out);
    }
}

} // namespace

BENCHMARK(plainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(recordDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(plainSerialise)->Unit(benchmark::kMillisecond);
BENCHMARK(recordEncode)->Unit(benchmark::kMillisecond);

namespace {
void walkOnly(benchmark::State& state)
{
    const json::value v = parseJson(sampleText());
    for (auto _ : state) {
        auto contacts = decodeJson<QList<Contact>>(v, Options(ListCoding::lossy));
        benchmark::DoNotOptimize(contacts);
    }
}
void arenaParse(benchmark::State& state)
{
    const QByteArray text = sampleText();
    for (auto _ : state) {
        DecodeArena arena;
        json::value v = parseJson(std::string_view(text.constData(), text.size()), arena.storage());
        benchmark::DoNotOptimize(v);
    }
}
} // namespace
BENCHMARK(walkOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(arenaParse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
