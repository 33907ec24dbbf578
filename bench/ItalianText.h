/*
 * Joins stems and endings into Italian word forms, ranks them once, and writes random sentences by
 * drawing from that ranking. The tables feed italianVocabulary(), which spells each form, drops
 * repeats, shuffles the result with a fixed seed and puts the function words in front. The list is
 * built on the first call and shared from then on. An ItalianSpeech turns the positions in that
 * list into running sums of weights, and turn() calls word() for each word, which looks a random
 * number up in those sums. Each speech has its own generator, so its text depends on its seed and
 * on the calls made before.
 */
#pragma once

// Conversation text for the benchmarks with the vocabulary of real Italian
// speech, made here rather than read from a dictionary: a few hundred common
// stems of verbs, nouns and adjectives, each in the forms the regular
// conjugations and declensions give it (the verbs in eight tenses, with their
// participles, gerund and the infinitive with its clitics), some 15,500
// distinct words in all, and the function words that carry a sentence. The
// rules are the regular ones, so an irregular verb comes out regular
// ("scrivuto"): the letters and their runs are Italian's, which is what a
// text index sees. A
// turn draws its words by Zipf's law over that vocabulary, as speech does:
// the few function words most often, most words rarely, so that a full-text
// index over many meetings holds tens of thousands of words and the runs of
// three characters of every one of them. The text has no "x", "j", "k", "w"
// or "y": the search benchmarks use letters found nowhere.
//
// Deterministic: the same seed gives the same text on every machine.

#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace talvo::bench {

namespace italian_detail {

inline const char* const functionWords[] = {
    "di",     "e",      "il",     "la",      "che",    "a",       "per",     "non",    "un",     "una",    "è",
    "in",     "con",    "si",     "lo",      "le",     "i",       "gli",     "da",     "del",    "della",  "al",
    "alla",   "nel",    "nella",  "ma",      "se",     "come",    "anche",   "più",    "poi",    "già",    "ci",
    "mi",     "ti",     "ne",     "vi",      "noi",    "voi",     "loro",    "io",     "lei",    "lui",    "questo",
    "questa", "quello", "quella", "sono",    "ho",     "ha",      "abbiamo", "hanno",  "era",    "sì",     "no",
    "allora", "quindi", "però",   "dunque",  "ecco",   "cioè",    "magari",  "ancora", "sempre", "mai",    "molto",
    "poco",   "tanto",  "tutto",  "tutti",   "ogni",   "qualche", "quando",  "dove",   "perché", "quanto", "mentre",
    "oppure", "invece", "forse",  "proprio", "adesso", "ora",     "oggi",    "domani", "ieri",   "bene",   "male",
    "circa",  "dopo",   "prima",  "sopra",   "sotto",  "verso",   "senza",   "tra",    "fra",    "su",     "dei",
    "degli",  "delle",  "ai",     "agli",    "alle",   "dal",     "dalla",   "sul",    "sulla",  "nostro", "vostro",
};

// What is left of an "-are" verb without its ending: "parl" for "parlare". A stem may stand in
// another verb table too, as "vend" does; the forms that coincide are kept once. The order
// matters: it is what the shuffle starts from, so adding or moving a stem in these tables changes
// the text that a given seed yields.
inline const char* const areStems[] = {
    "parl",     "lavor",      "pens",     "compr",        "pag",      "cerc",        "trov",       "port",
    "chiam",    "guard",      "ascolt",   "aspett",       "cambi",    "lasci",       "mand",       "mostr",
    "organizz", "pianific",   "prepar",   "present",      "propon",   "spieg",       "domand",     "ordin",
    "calcol",   "valut",      "consider", "confront",     "verific",  "control",     "automatizz", "integr",
    "configur", "install",    "aggiorn",  "salv",         "caric",    "scaric",      "import",     "esport",
    "condivid", "collabor",   "coordin",  "contatt",      "incontr",  "visit",       "accompagn",  "telefon",
    "registr",  "firm",       "approv",   "rinnov",       "scont",    "negozi",      "tratt",      "offr",
    "ringrazi", "salut",      "augur",    "riserv",       "prenot",   "cancell",     "rimand",     "anticip",
    "posticip", "fiss",       "conferm",  "annull",       "modific",  "miglior",     "aument",     "ridimension",
    "stim",     "misur",      "analizz",  "studi",        "impar",    "insegn",      "form",       "aiut",
    "support",  "risolv",     "sistem",   "ripar",        "test",     "prov",        "dimostr",    "illustr",
    "raccont",  "ricord",     "dimentic", "not",          "segn",     "annot",       "riassum",    "sintetizz",
    "elenc",    "classific",  "ottimizz", "semplific",    "complic",  "acceler",     "rallent",    "ferm",
    "inizi",    "termin",     "complet",  "concord",      "accett",   "rifiut",      "discut",     "argoment",
    "motiv",    "giustific",  "preoccup", "tranquillizz", "rassicur", "convinc",     "interess",   "entusiasm",
    "soddisf",  "realizz",    "svilupp",  "progett",      "disegn",   "abbozz",      "ritocc",     "consegn",
    "trasport", "immagazzin", "stocc",    "distribu",     "vend",     "acquist",     "nolegg",     "affitt",
    "finanzi",  "investi",    "risparmi", "guadagn",      "fattur",   "contabilizz", "bilanci",    "preventiv",
    "quot",     "prezz",      "assum",    "licenzi",      "promuov",  "incentiv",    "premi",      "reclut",
    "selezion", "intervist",  "assegn",   "deleg",        "comunic",  "inform",      "avvis",      "segnal",
    "notific",  "pubblic",    "annunci",  "dichiar",      "afferm",   "osserv",      "sottolin",   "evidenzi",
    "precis",   "chiar",      "specific", "dettagli",     "document", "archivi",     "catalog",    "indicizz",
    "viaggi",   "arriv",      "torn",     "rientr",       "pass",     "attravers",   "rest",       "stazion",
    "abit",     "mangi",      "pranz",    "cen",          "festeggi", "brind",       "gioc",       "vinc",
    "sbagli",   "tent",       "rischi",
};

// Stems of the "-ere" verbs. Their endings are joined with no spelling change, so a final "c" or
// "g" must be one that may soften: "legg" gives "leggo" and "leggi".
inline const char* const ereStems[] = {
    "prend",   "mett",    "legg",     "scriv",    "ved",      "cred",     "ricev",    "decid",      "chied",
    "rispond", "vend",    "spend",    "perd",     "chiud",    "promett",  "permett",  "trasmett",   "riflett",
    "discut",  "risolv",  "conosc",   "riconosc", "cresc",    "descriv",  "prescriv", "sottoscriv", "corregg",
    "protegg", "eleg",    "tem",      "ripet",    "batt",     "combatt",  "ced",      "conced",     "succed",
    "proced",  "esprim",  "comprend", "apprend",  "sorprend", "intend",   "estend",   "difend",     "offend",
    "dipend",  "sospend", "assum",    "presum",   "consum",   "raggiung", "aggiung",  "diping",     "sping",
    "scegl",   "cogl",    "accogl",   "raccogl",  "distingu", "estingu",  "emerg",    "immerg",     "convinc",
    "vinc",    "redig",   "dirig",    "esig",     "affligg",  "frigg",    "regg",
};

// Stems of the "-ire" verbs, those that take "-isc-" (finisco) and those that do not (dormo)
// together: each stem gets both sets of endings.
inline const char* const ireStems[] = {
    "sent",   "dorm",    "part",     "apr",    "offr",   "soffr",    "scopr",    "segu",    "serv",    "fin",
    "cap",    "prefer",  "pul",      "sped",   "costru", "distribu", "contribu", "attribu", "restitu", "sostitu",
    "istitu", "defin",   "colp",     "impedi", "proibi", "stabil",   "gest",     "inser",   "sugger",  "trasfer",
    "confer", "refer",   "interfer", "differ", "rifer",  "inger",    "garant",   "arricch", "impover", "abbell",
    "ammon",  "fiorisc", "ubbid",    "favor",  "guar",   "percep",
};

// Stems given the endings -o and -i with their diminutives and augmentatives, whatever the gender
// or class of the noun in real Italian.
inline const char* const nounStemsO[] = {
    "prodott",     "client",   "contratt",      "progett",    "prezz",        "preventiv",   "ordin",     "catalog",
    "magazzin",    "fornitor", "mercat",        "settor",     "obiettiv",     "risultat",    "budget",    "investiment",
    "rinnov",      "pagament", "scont",         "margin",     "trimestr",     "mes",         "ann",       "giorn",
    "moment",      "minut",    "second",        "period",     "calendar",     "appuntament", "incontr",   "colloqu",
    "contatt",     "numer",    "indirizz",      "uffici",     "edific",       "stabiliment", "impiant",   "macchinari",
    "servizi",     "support",  "tecnic",        "problem",    "difett",       "guast",       "ritard",    "anticip",
    "accord",      "document", "allegat",       "modul",      "regolament",   "verbal",      "riassunt",  "elenc",
    "dettagli",    "aspett",   "passagg",       "svilupp",    "aggiornament", "rilasci",     "collaud",   "test",
    "prototip",    "modell",   "esemp",         "cas",        "dubb",         "pensier",     "parer",     "consigl",
    "suggeriment", "rischi",   "vantagg",       "svantagg",   "benefic",      "cost",        "ricav",     "guadagn",
    "fatturat",    "bilanc",   "bonific",       "assegn",     "accont",       "sald",        "credit",    "debit",
    "responsabil", "dirett",   "amministrator", "commercial", "venditor",     "agent",       "consulent", "titolar",
    "soci",        "grupp",    "reparto",       "territor",   "paes",         "comun",       "quartier",  "centr",
    "negozi",      "punt",     "canal",         "strument",   "metod",        "process",     "fluss",     "cicl",
    "format",      "archivi",  "dat",           "report",     "cruscott",     "grafic",      "indicator", "valor",
    "livell",      "grad",     "limit",         "vincol",     "spazi",        "temp",        "ritm",      "volum",
    "pes",         "trasport", "imballagg",     "pacc",       "scatolon",     "carrell",     "viagg",     "tren",
    "aere",        "alberg",   "pranz",         "tavol",      "divan",        "scaffal",     "cassett",
};

// Stems given -a and -e with the diminutives -ina and -ine: "bozz" gives bozza, bozze, bozzina,
// bozzine.
inline const char* const nounStemsA[] = {
    "offert",        "propost",   "aziend",        "fattur",   "riunion",   "chiamat",   "telefonat",  "settiman",
    "giornat",       "ser",       "mattin",        "scadenz",  "consegn",   "spedizion", "vendit",     "trattativ",
    "richiest",      "rispost",   "domand",        "conferm",  "firm",      "licenz",    "piattaform", "integrazion",
    "soluzion",      "funzion",   "caratteristic", "version",  "prov",      "squadr",    "person",     "figur",
    "risors",        "compagn",   "filial",        "sed",      "region",    "provinci",  "strad",      "piazz",
    "fier",          "conferenz", "present",       "slid",     "agend",     "list",      "tabell",     "categori",
    "tariff",        "quot",      "percentual",    "cifr",     "somm",      "spes",      "entrat",     "uscit",
    "fornitur",      "giacenz",   "scort",         "merc",     "confezion", "etichett",  "garanzi",    "assistenz",
    "manutenzion",   "ricambi",   "pratic",        "procedur", "regol",     "norm",      "polizz",     "clausol",
    "condizion",     "premess",   "bozz",          "stesur",   "ide",       "strategi",  "esigenz",    "aspettativ",
    "preoccupazion", "obiezion",
};

// Stems with four endings for gender and number, the superlatives and the adverb in "-amente". An
// "h" is put in after a final "c" or "g" where the ending starts with "e" or "i".
inline const char* const adjectiveStems[] = {
    "buon",      "nuov",     "vecchi",     "piccol",     "lung",       "cort",      "alt",       "bass",
    "car",       "costos",   "vantaggios", "prossim",    "ultim",      "prim",      "second",    "terz",
    "quart",     "medi",     "complet",    "precis",     "esatt",      "chiar",     "complicat", "rapid",
    "lent",      "pront",    "occupat",    "liber",      "pien",       "vuot",      "apert",     "chius",
    "attiv",     "spent",    "sicur",      "incert",     "necessar",   "eccessiv",  "modest",    "corrett",
    "sbagliat",  "giust",    "ottim",      "pessim",     "italian",    "rigid",     "legger",    "solid",
    "successiv", "futur",    "soddisfatt", "content",    "preoccupat", "tranquill", "convint",   "dubbios",
    "entusiast", "perpless", "dettagliat", "particolar", "normal",     "stran",
};

// Nouns with one form for singular and plural. The stem stops before the accented vowel, which the
// builder adds: "citt" becomes "città".
inline const char* const nounStemsTa[] = {
    "citt",       "societ",     "novit",     "qualit",     "quantit", "disponibilit", "capacit",     "attivit",
    "opportunit", "possibilit", "difficolt", "perplessit", "priorit", "necessit",     "universit",   "responsabilit",
    "sicurezz",   "volont",     "realt",     "variet",     "facolt",  "festivit",     "produttivit", "redditivit",
};

// Adjectives of the second class (grande, grandi): the -le and -re ones drop
// their "e" before "-mente".
inline const char* const adjectiveStemsE[] = {
    "grand",         "important",   "urgent",     "total",       "parzial",     "semplic", "facil",      "difficil",
    "veloc",         "disponibil",  "possibil",   "probabil",    "util",        "inutil",  "sufficient", "ragionevol",
    "miglior",       "peggior",     "maggior",    "minor",       "principal",   "central", "local",      "nazional",
    "internazional", "regional",    "commercial", "legal",       "contrattual", "annual",  "mensil",     "settimanal",
    "trimestral",    "stabil",      "flessibil",  "fort",        "debol",       "pesant",  "fragil",     "precedent",
    "attual",        "interessant", "convenient", "intelligent", "efficient",   "evident", "frequent",   "recent",
};

// Adjectives of the first class not above, with their hard plurals.
inline const char* const adjectiveStemsHard[] = {
    "economic", "tecnic", "finanziar", "generic", "specific", "tipic", "giornalier", "europe", "pratic", "logic",
};

// The endings of a regular first-conjugation verb: present, imperfect,
// future, conditional, remote past, present subjunctive, imperative,
// participles and gerund, infinitive.
inline const char* const areEndings[] = {
    "o",      "i",      "a",      "iamo",     "ate", "ano",   "avo",   "avi",    "ava",  "avamo",
    "avate",  "avano",  "erò",    "erai",     "erà", "eremo", "erete", "eranno", "erei", "eresti",
    "erebbe", "eremmo", "ereste", "erebbero", "ai",  "asti",  "ò",     "ammo",   "aste", "arono",
    "ino",    "iate",   "ato",    "ata",      "ati", "ate",   "ando",  "are",    "assi", "asse",
};
// Put straight after the stem, so "prend" gives "prendo", "prendevo", "prenderò", "prendendo". The
// last two are the present subjunctive: "prenda", "prendano".
inline const char* const ereEndings[] = {
    "o",     "i",   "e",    "iamo", "ete",   "ono",    "evo",  "evi",    "eva",    "evamo",
    "evano", "erò", "erai", "erà",  "eremo", "eranno", "erei", "erebbe", "eremmo", "erebbero",
    "uto",   "uta", "uti",  "ute",  "endo",  "ere",    "essi", "esse",   "a",      "ano",
};
// The last four are the "-isc-" forms: "fin" gives "finisco", "finisce", "finiscono", "finisca".
inline const char* const ireEndings[] = {
    "o",     "i",   "e",    "iamo", "ite",   "ono",    "ivo",  "ivi",    "iva",    "ivamo",
    "ivano", "irò", "irai", "irà",  "iremo", "iranno", "irei", "irebbe", "iremmo", "irebbero",
    "ito",   "ita", "iti",  "ite",  "endo",  "ire",    "isco", "isce",   "iscono", "isca",
};
// Pronouns attached to an infinitive that has lost its final "e": "parl" + "ar" + "lo" is
// "parlarlo".
inline const char* const clitics[] = {"lo", "la", "li", "le", "ne", "gli", "mi", "ci"};

// A word of Italian letters only, without those the search benchmarks look
// for nowhere.
inline bool plainItalian(const QString& word)
{
    // One letter that does not fit is enough to refuse the word.
    for (const QChar c : word) {
        // These five have to be refused by name, since they lie between "a" and "z" and would pass
        // the range test below.
        if (c == QLatin1Char('x') || c == QLatin1Char('j') || c == QLatin1Char('k') || c == QLatin1Char('w')
            || c == QLatin1Char('y'))
            return false;
        // Lower case is required: a capital, a digit, a space or an apostrophe refuses the word,
        // and so does an accented letter outside these six.
        if (!(c >= QLatin1Char('a') && c <= QLatin1Char('z')) && QStringLiteral("àèéìòù").indexOf(c) < 0)
            return false;
    }
    // An empty word passes the loop untouched and is refused here; turn() writes to the first
    // letter of each word and needs one to be there.
    return !word.isEmpty();
}

// xorshift64*: the same numbers everywhere.
class Random {
public:
    // The state must not be 0, since the shifts and XORs below turn 0 into 0 for ever. Adding 1
    // makes seed 0 start from state 1. The product spreads neighbouring seeds far apart; it wraps
    // modulo 2^64, which unsigned arithmetic defines.
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    std::uint64_t next()
    {
        // The three shifts, 12 right, 25 left and 27 right, are one fixed set that gives the long
        // period. Changing one of them, or their order, changes every number after it and with it
        // the vocabulary's order and the texts.
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        // The product goes to the caller and not back into the state, which advances by the shifts
        // alone.
        return state_ * 0x2545F4914F6CDD1DULL;
    }
    // In [0, 1).
    double unit() { return double(next() >> 11) / double(1ULL << 53); }
    // From 0 to bound - 1, so below(12) gives 0 to 11. The bound must be at least 1: 0 would
    // divide by zero, and a negative one would become a huge unsigned number. The remainder
    // favours low values slightly, by an amount that does not count for bounds this small beside
    // 2^64.
    int below(int bound) { return int(next() % std::uint64_t(bound)); }

private:
    // Each draw moves it on, so the order and number of draws are part of what a seed yields.
    std::uint64_t state_;
};

} // namespace italian_detail

// The vocabulary, the function words first and the rest in a fixed shuffled
// order: the rank a word has under Zipf's law.
inline const QStringList& italianVocabulary()
{
    // A local static: the lambda runs once, on the first call, even if several threads arrive
    // together, and the reference returned stays valid until the program ends. A benchmark that
    // must not time this work has to call it beforehand.
    static const QStringList words = [] {
        using namespace italian_detail;
        // The list holds the order and the set answers whether a word is already there. Walking
        // the set instead would not do: a QSet promises no order, and the shuffle needs the same
        // start on each run.
        QStringList content;
        QSet<QString> seen;
        const auto add = [&](const QString& word) {
            // Repeats are common: "ate" stands twice among the "-are" endings, as a present and as
            // a participle, and some stems are in more than one table. A word let in twice would
            // hold two ranks and be drawn too often.
            if (plainItalian(word) && !seen.contains(word)) {
                seen.insert(word);
                content.append(word);
            }
        };
        for (const char* stem : areStems) {
            const QString s = QString::fromUtf8(stem);
            // "cerc" + "i" is written "cerchi", "mangi" + "iamo" "mangiamo".
            const bool hard = s.endsWith(QLatin1Char('c')) || s.endsWith(QLatin1Char('g'));
            const bool softI = s.endsWith(QLatin1Char('i'));
            for (const char* ending : areEndings) {
                QString e = QString::fromUtf8(ending);
                // Removes one "i" from the ending, so that "mangi" + "i" stays "mangi" and "inizi"
                // + "ino" gives "inizino".
                if (softI && e.startsWith(QLatin1Char('i')))
                    e.remove(0, 1);
                // Before "a" and "o" the sound is hard already and nothing is put in: "pag" gives
                // "pago", but "paghi" and "pagherò". A stem ends in one letter, so this and the
                // step above do not both apply to the same stem.
                if (hard && (e.startsWith(QLatin1Char('i')) || e.startsWith(QLatin1Char('e'))))
                    e.prepend(QLatin1Char('h'));
                add(s + e);
            }
            // The clitics follow "ar", which ends in "r", so they need none of the spelling
            // changes made above.
            for (const char* clitic : clitics)
                add(s + QStringLiteral("ar") + QString::fromUtf8(clitic));
        }
        // No "h" is put in here, unlike the loop above: in this conjugation the sound of "c" and
        // "g" changes with the vowel, as in "leggo" and "legge".
        for (const char* stem : ereStems) {
            const QString s = QString::fromUtf8(stem);
            for (const char* ending : ereEndings)
                add(s + QString::fromUtf8(ending));
            for (const char* clitic : clitics)
                add(s + QStringLiteral("er") + QString::fromUtf8(clitic));
        }
        for (const char* stem : ireStems) {
            const QString s = QString::fromUtf8(stem);
            for (const char* ending : ireEndings)
                add(s + QString::fromUtf8(ending));
            for (const char* clitic : clitics)
                add(s + QStringLiteral("ir") + QString::fromUtf8(clitic));
        }
        // "-co" and "-go" keep their sound before "e" and "i" (banche, cataloghi).
        const auto join = [](const QString& stem, const char* ending) {
            // A copy of the ending, since the "h" goes in front of it: "pacc" + "i" becomes
            // "pacchi", while "pacc" + "one" stays "paccone".
            QString e = QString::fromUtf8(ending);
            if ((stem.endsWith(QLatin1Char('c')) || stem.endsWith(QLatin1Char('g')))
                && (e.startsWith(QLatin1Char('e')) || e.startsWith(QLatin1Char('i'))))
                e.prepend(QLatin1Char('h'));
            return stem + e;
        };
        for (const char* stem : nounStemsO)
            for (const char* ending : {"o", "i", "ino", "ini", "one", "oni"})
                add(join(QString::fromUtf8(stem), ending));
        for (const char* stem : nounStemsA)
            for (const char* ending : {"a", "e", "ina", "ine"})
                add(join(QString::fromUtf8(stem), ending));
        for (const char* stem : nounStemsTa)
            add(QString::fromUtf8(stem) + QStringLiteral("à"));
        // Through join(), so that "lung" gives "lunghi" and "lunghissimo" beside "lungo" and
        // "lungamente".
        for (const char* stem : adjectiveStems)
            for (const char* ending : {"o", "a", "i", "e", "issimo", "issima", "issimi", "issime", "amente"})
                add(join(QString::fromUtf8(stem), ending));
        for (const char* stem : adjectiveStemsHard) {
            const QString s = QString::fromUtf8(stem);
            // The plural in "-i" is left out of this list because join() would put an "h" in it;
            // the feminine plural does take one: "economic" gives "economiche".
            for (const char* ending : {"o", "a", "e", "amente"})
                add(join(s, ending));
            // Joined directly, so the "c" stays soft: "economici", "tecnici".
            add(s + QStringLiteral("i"));
        }
        for (const char* stem : adjectiveStemsE) {
            const QString s = QString::fromUtf8(stem);
            // Without join(), because these stems keep a soft "c" before "e" and "i": "veloc"
            // gives "veloce", "veloci", "velocissimo".
            for (const char* ending : {"e", "i", "issimo", "issima", "issimi", "issime"})
                add(s + QString::fromUtf8(ending));
            // "facil" gives "facilmente" and "maggior" gives "maggiormente", while "grand" gives
            // "grandemente".
            const bool dropsE = s.endsWith(QLatin1Char('l')) || s.endsWith(QLatin1Char('r'));
            add(s + (dropsE ? QStringLiteral("mente") : QStringLiteral("emente")));
        }
        // A seed of its own, apart from the one given to ItalianSpeech: speeches with different
        // seeds differ in the words they draw, not in how frequent each word is. Without the
        // shuffle the dozens of forms of "parl" would take the best ranks after the function
        // words.
        Random random(97);
        // A Fisher-Yates shuffle from the end: position i swaps with one of 0 to i, itself
        // included, which is why the bound is i + 1. Leaving i out would rule out the orders in
        // which a word keeps its place.
        for (qsizetype i = content.size() - 1; i > 0; --i)
            content.swapItemsAt(i, random.below(int(i + 1)));
        QStringList ranked;
        for (const char* word : functionWords)
            ranked.append(QString::fromUtf8(word));
        // Content words start right after the function words. The latter, 110 of some 15,500, hold
        // about 5.3 of the total weight of 10.2, so about half the words of a text are function
        // words.
        ranked += content;
        return ranked;
    }();
    return words;
}

// Turns of conversation drawn from the vocabulary by Zipf's law (exponent
// 1), each a sentence or two of `words` words on average (between half and
// one and a half times it), capitalised and stopped.
class ItalianSpeech {
public:
    // Fills the table word() searches: entry r - 1 is 1 + 1/2 + ... + 1/r, so it starts 1, 1.5,
    // 1.83. Each entry belongs to the word at the same position in the vocabulary, which does not
    // change once built.
    explicit ItalianSpeech(std::uint64_t seed) : random_(seed)
    {
        const QStringList& words = italianVocabulary();
        cumulative_.reserve(size_t(words.size()));
        double sum = 0;
        // Ranks count from 1, not 0, so that the first weight is 1/1 and not a division by zero.
        for (qsizetype rank = 1; rank <= words.size(); ++rank)
            cumulative_.push_back(sum += 1.0 / double(rank));
    }

    QString word()
    {
        // A point along the total weight; a word is hit in proportion to the stretch it covers.
        // There is no need to scale the sums to 1.
        const double target = random_.unit() * cumulative_.back();
        // The sums rise, so a binary search finds the first one not below the target. A target of
        // 1.2 passes 1 and stops at 1.5, position 1, which is "e".
        const auto at = std::lower_bound(cumulative_.begin(), cumulative_.end(), target);
        // The minimum keeps the position inside the list even if the search came back with the
        // end.
        return italianVocabulary().at(std::min<qsizetype>(at - cumulative_.begin(), italianVocabulary().size() - 1));
    }

    // Each call moves the generator on, so the same call made twice gives two texts, and a turn
    // depends on the words asked for before it. An object used from several threads needs its
    // calls kept apart.
    QString turn(int words = 35)
    {
        // With 35 this is 17 plus 0 to 34, so 17 to 51 words; with 30, 15 to 44. The inner maximum
        // keeps the bound for below() at 1 or more, and the outer one gives at least 3 words when
        // few, none or a negative number are asked for.
        const int count = std::max(3, words / 2 + random_.below(std::max(1, words)));
        QString text;
        bool capital = true;
        for (int i = 0; i < count; ++i) {
            QString next = word();
            // Works on a copy of the vocabulary's word, so the shared list stays in lower case.
            // Accented initials are raised too: "è" becomes "È".
            if (capital)
                next[0] = next[0].toUpper();
            capital = false;
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += next;
            // A mark follows one word in twelve on average. The last word is left out, and draws
            // no number here, because the closing mark is added after the loop; otherwise a turn
            // could end in ",.".
            if (i + 1 < count && random_.below(12) == 0) {
                // One mark in three is a full stop, so about one word in 36 ends a sentence: near
                // one stop inside a turn of 35 words. A comma leaves the next word in lower case.
                const bool stop = random_.below(3) == 0;
                text += stop ? QLatin1Char('.') : QLatin1Char(',');
                capital = stop;
            }
        }
        // One turn in six ends as a question.
        text += random_.below(6) == 0 ? QLatin1Char('?') : QLatin1Char('.');
        return text;
    }

private:
    italian_detail::Random random_;
    // One number per word of the vocabulary, held by each object for itself: at some 15,500 words
    // about 120 KB. It is filled by the constructor and not changed by drawing.
    std::vector<double> cumulative_;
};

} // namespace talvo::bench
