// Cost of the record coding next to a plain Boost.JSON parse and serialise of
// the same text: a list of 10,000 contact-like records of 20 fields, one in a
// hundred with an unreadable element in its lossy list.
//
// Each case runs in a process of its own: what one case leaves in the
// allocator (memory kept, or handed back to the system) changed the figure of
// the next by several times. Without arguments the program starts itself for
// each case in turn with its yardstick, five rounds, and prints the medians
// and the ratios; with --benchmark_filter it runs like any Google Benchmark,
// in this process. The goal: decoding at most 1.0x what a program using
// Boost.JSON by hand spends to get the same records (parse into a
// json::monotonic_resource, as Boost.JSON's documentation advises for a tree
// read and dropped, then every field read); the same read by hand into the
// default heap and the plain parse alone are printed beside it. --default-heap leaves the
// allocator as glibc sets it, instead of the app's setting, for comparison.

#include "BenchmarkFlags.h"
#include "Support/Coding/Json.h"
#include "Support/HeapMemory.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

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

// What a program using Boost.JSON by hand writes to get the same records out of
// the same text: json::parse, then each field looked up, its type checked and
// converted (texts to QString, the dates, the enumeration, the number written
// as text), an unreadable tag left out. The record decode's yardstick: the same
// typed values, without the coding layer's paths and options.
std::optional<QString> textField(const json::object& o, std::string_view key)
{
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_string())
        return std::nullopt;
    const json::string& s = v->get_string();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::optional<QString> nonBlankText(const json::object& o, std::string_view key)
{
    auto text = textField(o, key);
    if (text && text->trimmed().isEmpty())
        return std::nullopt;
    return text;
}

std::optional<double> numberField(const json::object& o, std::string_view key)
{
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_number())
        return std::nullopt;
    return v->to_number<double>();
}

std::optional<Date> dateField(const json::object& o, std::string_view key)
{
    const json::value* v = o.if_contains(key);
    if (v && v->is_number())
        return Date::fromMilliseconds(v->to_number<double>());
    if (v && v->is_string())
        return Date::fromIso8601(std::string_view(v->get_string().data(), v->get_string().size()));
    return std::nullopt;
}

std::optional<Contact> readContact(const json::value& value)
{
    const json::object* o = value.if_object();
    if (!o)
        return std::nullopt;
    Contact c;
    auto id = textField(*o, "id");
    const auto createdAt = dateField(*o, "createdAt");
    if (!id || !createdAt)
        return std::nullopt;
    c.id = std::move(*id);
    c.createdAt = *createdAt;
    c.firstName = textField(*o, "firstName").value_or(QString()).trimmed();
    c.lastName = textField(*o, "lastName").value_or(QString()).trimmed();
    c.email = nonBlankText(*o, "email");
    c.phone = nonBlankText(*o, "phone");
    c.companyId = textField(*o, "companyId");
    c.companyName = textField(*o, "companyName");
    c.jobTitle = textField(*o, "jobTitle");
    if (const json::value* v = o->if_contains("lifecycle"); v && v->is_string())
        c.lifecycle = enumTable(Lifecycle{})
                          .decode(std::string_view(v->get_string().data(), v->get_string().size()))
                          .value_or(Lifecycle::unknown);
    c.score = numberField(*o, "score");
    if (const json::value* v = o->if_contains("dealsCount"); v && v->is_int64())
        c.dealsCount = v->get_int64();
    if (const json::value* v = o->if_contains("lifetimeValue"); v && v->is_string()) {
        double number = 0;
        const json::string& s = v->get_string();
        if (std::from_chars(s.data(), s.data() + s.size(), number).ec == std::errc())
            c.lifetimeValue = number;
    }
    c.lastContactedAt = dateField(*o, "lastContactedAt");
    if (const json::value* v = o->if_contains("address"); v && v->is_object()) {
        const json::object& a = v->get_object();
        c.address.street = textField(a, "street").value_or(QString());
        c.address.city = textField(a, "city").value_or(QString());
        c.address.postalCode = nonBlankText(a, "postalCode");
        c.address.country = textField(a, "country").value_or(QString());
    }
    if (const json::value* v = o->if_contains("tags"); v && v->is_array()) {
        c.tags.reserve(static_cast<qsizetype>(v->get_array().size()));
        for (const json::value& element : v->get_array()) {
            const json::object* t = element.if_object();
            auto tagId = t ? textField(*t, "id") : std::nullopt;
            auto label = t ? textField(*t, "label") : std::nullopt;
            if (tagId && label)
                c.tags.push_back(Tag{std::move(*tagId), std::move(*label)});
        }
    }
    if (const json::value* v = o->if_contains("isFavourite"); v && v->is_bool())
        c.isFavourite = v->get_bool();
    c.ownerId = textField(*o, "ownerId");
    c.notes = textField(*o, "notes");
    c.source = textField(*o, "source");
    return c;
}

QList<Contact> readTree(const json::value& v)
{
    QList<Contact> contacts;
    const json::array& array = v.as_array();
    contacts.reserve(static_cast<qsizetype>(array.size()));
    for (const json::value& element : array)
        if (auto contact = readContact(element))
            contacts.push_back(std::move(*contact));
    return contacts;
}

QList<Contact> readByHand(const QByteArray& text)
{
    const json::value v = json::parse(json::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return readTree(v);
}

// The same with the tree in a monotonic resource of its own, freed whole
// once the records are out.
QList<Contact> readByHandMonotonic(const QByteArray& text)
{
    json::monotonic_resource arena;
    const json::value v =
        json::parse(json::string_view(text.constData(), static_cast<std::size_t>(text.size())), &arena);
    return readTree(v);
}

void plainRead(benchmark::State& state)
{
    const QByteArray text = sampleText();
    // A yardstick that read less than the decode would flatter it: both must give the same records.
    if (encodeJson(readByHand(text)) != encodeJson(decodeJson<QList<Contact>>(text, Options(ListCoding::lossy)))) {
        state.SkipWithError("the records read by hand differ from the decoded ones");
        return;
    }
    for (auto _ : state) {
        auto contacts = readByHand(text);
        benchmark::DoNotOptimize(contacts);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}

void plainReadMonotonic(benchmark::State& state)
{
    const QByteArray text = sampleText();
    if (encodeJson(readByHandMonotonic(text))
        != encodeJson(decodeJson<QList<Contact>>(text, Options(ListCoding::lossy)))) {
        state.SkipWithError("the records read by hand differ from the decoded ones");
        return;
    }
    for (auto _ : state) {
        auto contacts = readByHandMonotonic(text);
        benchmark::DoNotOptimize(contacts);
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
BENCHMARK(plainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(plainReadMonotonic)->Unit(benchmark::kMillisecond);
BENCHMARK(recordDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(plainSerialise)->Unit(benchmark::kMillisecond);
BENCHMARK(recordEncode)->Unit(benchmark::kMillisecond);

namespace {

// Building the records from a tree already parsed (no parse in the loop).
void walkOnly(benchmark::State& state)
{
    const json::value v = parseJson(sampleText());
    for (auto _ : state) {
        auto contacts = decodeJson<QList<Contact>>(v, Options(ListCoding::lossy));
        benchmark::DoNotOptimize(contacts);
    }
}

// The parse alone, into the decode arena.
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

namespace {

struct Case {
    const char* name;
    const char* title;
};

constexpr Case cases[] = {
    {"plainParse", "plain Boost.JSON parse"},         {"recordDecode", "record decode (parse + records)"},
    {"plainSerialise", "plain Boost.JSON serialise"}, {"recordEncode", "record encode (records + text)"},
    {"walkOnly", "records from a parsed tree"},       {"arenaParse", "parse into the decode arena"},
    {"plainRead", "by hand, default heap"},           {"plainReadMonotonic", "by hand, monotonic_resource"},
};

// The median real time of one case, in milliseconds, run in a child process; nothing on failure.
std::optional<double> medianInChild(const char* name, const QStringList& passedOn)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{
        QStringLiteral("--benchmark_filter=^%1$").arg(QLatin1String(name)), QStringLiteral("--benchmark_repetitions=5"),
        QStringLiteral("--benchmark_report_aggregates_only=true"), QStringLiteral("--benchmark_format=json")};
    child.start(QCoreApplication::applicationFilePath(), arguments + passedOn);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    const json::value report = parseJson(child.readAllStandardOutput());
    for (const json::value& run : report.at("benchmarks").as_array()) {
        const json::object& entry = run.as_object();
        if (entry.contains("aggregate_name") && entry.at("aggregate_name") == "median")
            return entry.at("real_time").to_number<double>();
    }
    return std::nullopt;
}

// The median of values (not empty).
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each pair taken in turn: a child process for one case, then one for its yardstick (which goes first
// alternating), five times, so that both see the machine as it is then; the ratio is the median of the rounds'.
int runEachCaseAlone(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList passedOn = app.arguments().mid(1);
    constexpr int rounds = 5;
    struct Pair {
        std::size_t ours;
        std::size_t yardstick;
        double goal; // 0: none
    };
    // The decode against the read by hand into a monotonic resource (the
    // figure that counts), into the default heap, and the parse alone.
    constexpr Pair pairs[] = {{1, 7, 1.0}, {1, 6, 0}, {1, 0, 0}, {3, 2, 0}};
    std::printf("%-34s %12s %12s %8s  %s\n", "case, each in its own process", "median (ms)", "yardstick", "ratio",
                "goal");
    for (const Pair& pair : pairs) {
        std::vector<double> ours, yardstick, ratios;
        for (int round = 0; round < rounds; ++round) {
            double taken[2] = {};
            for (int turn = 0; turn < 2; ++turn) {
                const bool oursNow = (turn == 0) == (round % 2 == 0);
                const Case& which = cases[oursNow ? pair.ours : pair.yardstick];
                const auto median = medianInChild(which.name, passedOn);
                if (!median) {
                    std::fprintf(stderr, "%s: the run failed\n", which.name);
                    return 1;
                }
                taken[oursNow ? 0 : 1] = *median;
            }
            ours.push_back(taken[0]);
            yardstick.push_back(taken[1]);
            ratios.push_back(taken[0] / taken[1]);
        }
        const double ratio = medianOf(ratios);
        char goal[64] = "";
        if (pair.goal > 0)
            std::snprintf(goal, sizeof goal, "at most %.1fx: %s", pair.goal, ratio <= pair.goal ? "met" : "NOT met");
        std::printf("%-34s %12.1f %12.1f %7.2fx  %s\n", cases[pair.ours].title, medianOf(ours), medianOf(yardstick),
                    ratio, goal);
        std::printf("  (yardstick: %s)\n", cases[pair.yardstick].title);
        std::fflush(stdout);
    }
    for (std::size_t i : {std::size_t(4), std::size_t(5)}) {
        const auto median = medianInChild(cases[i].name, passedOn);
        if (!median) {
            std::fprintf(stderr, "%s: the run failed\n", cases[i].name);
            return 1;
        }
        std::printf("%-34s %12.1f\n", cases[i].title, *median);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (talvo::bench::asksForHelp(argc, argv)) {
        std::printf("%s [--default-heap] [flags of Google Benchmark]\n"
                    "  --default-heap  glibc's default allocator thresholds instead of the app's\n\n",
                    argv[0]);
        talvo::bench::checkBenchmarkFlags(argc, argv);
        return 0;
    }
    bool defaultHeap = false;
    bool oneCase = false;
    for (int i = 1; i < argc; ++i) {
        defaultHeap = defaultHeap || std::strcmp(argv[i], "--default-heap") == 0;
        oneCase = oneCase || std::strncmp(argv[i], "--benchmark_filter", 18) == 0;
    }
    int kept = 1;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--default-heap") != 0)
            argv[kept++] = argv[i];
    // Checked before any case starts: a flag the children refuse would fail each of them.
    if (const auto status = talvo::bench::checkBenchmarkFlags(kept, argv))
        return *status;
    if (!oneCase)
        return runEachCaseAlone(argc, argv);

    if (!defaultHeap)
        keepFreedHeapForReuse();
    // The skipped elements of the lossy lists would be logged on every run.
    QLoggingCategory::setFilterRules(QStringLiteral("JsonCoding.debug=false"));
    argc = kept;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
