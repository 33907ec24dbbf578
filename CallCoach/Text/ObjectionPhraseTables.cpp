// The built-in Italian vocabulary of the objection prefilter: one phrase table
// per type, the compound price rule, the exclusions and the type priority.
// Phrases are in their folded form (lower-case ASCII, single spaces, an
// apostrophe become a space); a final "*" marks the last word as a prefix.
// The order of the tables and of their phrases is the order of the rules.

#include "CallCoach/Text/ObjectionPrefilter.h"

namespace talvo::coach {

namespace {

// Phrases are compared word by word with the folded speech, so "è caro" arrives as "e caro", and
// an entry that held an accent or a capital would never match. The starred entries take any
// ending: "costos*" covers "costoso" and "costosa". Where two price phrases overlap, the one that
// starts later names the hit: "troppo costoso" matches "troppo costos*" at word 0 and "costos*" at
// word 1, so the marker is "costos*".
constexpr const char* pricePhrases[] = {
    "troppo caro",
    "troppo cara",
    "troppo cari",
    "troppo care",
    "troppo costos*",
    "costa troppo",
    "costano troppo",
    "costerebbe troppo",
    "spendere troppo",
    "davvero troppo",
    "veramente troppo",
    "decisamente troppo",
    "un po troppo",
    "e caro",
    "e cara",
    "molto caro",
    "abbastanza caro",
    "un po caro",
    "caro per",
    "costos*",
    "non abbiamo budget",
    "non abbiamo il budget",
    "non abbiamo un budget",
    "non c e budget",
    "non c e il budget",
    "senza budget",
    "niente budget",
    "fuori budget",
    "sopra budget",
    "oltre il budget",
    "fuori dal budget",
    "sopra il budget",
    "sono tanti",
    "sono tante",
    "sono troppi",
    "sono troppe",
    "e tanto",
    "e troppo",
    "troppi soldi",
    "tanti soldi",
    "molti soldi",
    "stampiamo",
    "non ci stiamo dentro",
    "non ci rientriamo",
    "non rientriamo",
    "prezzo alto",
    "prezzo e alto",
    "prezzo troppo alto",
    "prezzi alti",
    "prezzi troppo alti",
    "costo alto",
    "costo e alto",
    "costo troppo alto",
    "costi alti",
    "costi troppo alti",
    "prezzo e un problema",
    "costo e un problema",
    "se arrivaste a",
    "se arrivate a",
    "se scendete",
    "se scendeste",
    "uno sconto",
    "meta prezzo",
    "costa la meta",
    "costano la meta",
    "non possiamo permetter*",
    "non ce lo possiamo permettere",
    "non me lo posso permettere",
};

// Without a star the last word must be equal too: "abbiamo gia un fornito" does not cover
// "fornitore", which needs its own entry. This type comes first in typePriority, so any of these
// phrases beats every other type heard in the same utterance.
constexpr const char* competitorPhrases[] = {
    "abbiamo gia un fornitore",
    "abbiamo gia un fornito",
    "gia un fornitore",
    "gia una fornitura",
    "abbiamo gia un partner",
    "abbiamo gia uno strumento",
    "abbiamo gia un software",
    "abbiamo gia un gestionale",
    "abbiamo gia un sistema",
    "abbiamo gia una soluzione",
    "usiamo gia",
    "lo facciamo gia",
    "lo gestiamo gia",
    "gia internamente",
    "lo gestiamo in casa",
    "gestiamo internamente",
    "facciamo in casa",
    "lo facciamo in casa",
    "stiamo guardando anche",
    "stiamo valutando anche",
    "stiamo sentendo anche",
    "altri fornitori",
    "un altro fornitore",
    "il vostro concorrente",
    "vostri concorrenti",
    "ci fanno lo stesso",
    "fanno la stessa cosa",
    "siamo gia coperti",
    "ci siamo gia coperti",
    "siamo contenti del nostro",
};

// The star frees the last word only: "non vi conosc*" takes "non vi conosco" and "non vi
// conosciamo", but "non" and "vi" must be there exactly and in this order.
constexpr const char* trustPhrases[] = {
    "chi mi garantisce",  "chi ci garantisce",   "chi me lo garantisce",   "chi ce lo garantisce", "che garanzie",
    "quali garanzie",     "fregatura",           "se non funziona",        "non mi fido",          "non ci fidiamo",
    "scottati",           "ci ha fatto perdere", "ci hanno fatto perdere", "realta piccola",       "se chiudete",
    "siete piccoli",      "siete una startup",   "non vi conosc*",         "brutte esperienze",    "brutta esperienza",
    "i nostri dati dove", "dove stanno i dati",
};

// Order matters for phrases that start at the same word. "decide la direzione" stands before
// "decide la", both match at the same position, and on that tie the earlier rule wins, so the
// marker is the longer phrase. Swapping them would change the marker, though not the type.
constexpr const char* authorityPhrases[] = {
    "devo sentire",
    "dobbiamo sentire",
    "devo parlarne",
    "dobbiamo parlarne",
    "devo parlare con",
    "ne parlo col",
    "ne parlo con",
    "ne parlo al",
    "ne parlo alla",
    "ne parliamo internamente",
    "devo chiedere",
    "devo confrontarmi",
    "mi devo confrontare",
    "devo condividerlo",
    "lo porto in direzione",
    "decide la direzione",
    "decide il",
    "decide la",
    "decidono loro",
    "non decido io",
    "non sono io a decidere",
    "da solo non posso",
    "da sola non posso",
    "non posso decidere",
    "passa dagli acquisti",
    "passa dall ufficio",
    "lo deve vedere",
    "deve approvar*",
    "il mio capo",
    "il mio socio",
    "la mia socia",
    "i miei soci",
    "il mio responsabile",
    "la mia responsabile",
    "il cda",
    "consiglio di amministrazione",
    "sono solo il referente",
};

// Apostrophes are already spaces when phrases are compared: "non abbiamo l'esigenza" is heard as
// the four words "non abbiamo l esigenza", hence the lone "l".
constexpr const char* noNeedPhrases[] = {
    "non ne sentiamo il bisogno",
    "non ne abbiamo bisogno",
    "non ci serve",
    "non ci servono",
    "non mi serve",
    "non ci interessa",
    "non siamo interessati",
    "non sono interessato",
    "non sono interessata",
    "non mi interessa",
    "andiamo avanti bene cosi",
    "stiamo bene cosi",
    "funziona cosi da",
    "perche dovremmo cambiare",
    "perche dovrei cambiare",
    "non e una priorita",
    "non e prioritario",
    "siamo troppo piccoli",
    "non fa per noi",
    "non abbiamo questo problema",
    "non abbiamo questa esigenza",
    "non abbiamo l esigenza",
};

// "problema di tempo" overlaps the more general "e un problema" of the next table. In "è un
// problema di tempo" both match, and timing wins because its rank, 4, is ahead of the 5 of
// `other`.
constexpr const char* timingPhrases[] = {
    "ci devo pensare",
    "ci dobbiamo pensare",
    "devo pensarci",
    "dobbiamo pensarci",
    "ci voglio pensare",
    "ci penso",
    "ci pensiamo",
    "pensarci su",
    "ci rifletto",
    "ci riflettiamo",
    "devo rifletterci",
    "non e il momento",
    "non e ancora il momento",
    "non e il periodo",
    "momento sbagliato",
    "ne riparliamo",
    "riparliamone",
    "ci risentiamo",
    "risentirci",
    "dopo l estate",
    "dopo le vacanze",
    "dopo natale",
    "piu avanti",
    "l anno prossimo",
    "il prossimo anno",
    "prossimo trimestre",
    "tra qualche mese",
    "fra qualche mese",
    "tra sei mesi",
    "fra sei mesi",
    "altre priorita",
    "non ho tempo",
    "non abbiamo tempo",
    "non abbiamo il tempo",
    "problema di tempo",
    "ti faccio sapere",
    "le faccio sapere",
    "vi faccio sapere",
    "vi facciamo sapere",
    "ti facciamo sapere",
    "le facciamo sapere",
    "le faremo sapere",
    "vi faremo sapere",
    "richiamami",
    "mi richiami",
    "richiamatemi",
    "mi ricontatti",
    "ricontattami",
    "mandami una mail",
    "mi mandi una mail",
    "mandatemi una mail",
    "mandami una email",
    "mi mandi una email",
    "ci sentiamo ci sentiamo",
    "rimandiamo",
    "per ora no",
    "non adesso",
};

// Short, general turns of phrase, which yield to every type but price when they share an utterance
// with it.
constexpr const char* otherPhrases[] = {
    "non se ne parla",   "e un problema",     "non vuole",        "non vogliono",   "non possiamo",
    "un casino",         "troppo complicato", "troppo complesso", "non si integra", "non e compatibile",
    "a meno che",        "a patto che",       "si pero",          "si ma",          "bello pero",
    "interessante pero", "interessante ma",   "capisco pero",     "capisco ma",     "il problema e che",
    "il fatto e che",    "solo che",
};

// One of these anywhere in a turn silences every price rule for that whole turn. They are needed
// because phrases match inside longer ones: "non è caro" contains "e caro" at word 1, and only
// "non e caro" at word 0 keeps it from firing. The other types are not affected.
constexpr const char* priceExclusions[] = {
    "non e un problema di soldi",
    "non e un problema di prezzo",
    "non e un problema di budget",
    "prezzo non e un problema",
    "costo non e un problema",
    "soldi non sono un problema",
    "budget non e un problema",
    "non e che sia caro",
    "non e caro",
    "non e cara",
    "non e costos*",
    "non costa troppo",
};

constexpr const char* authorityExclusions[] = {
    "decido io",
    "decidiamo noi",
};

// "non è un problema" contains the phrase "e un problema", so it has to cancel it. The cancelling
// covers the type and not just that phrase: in "non è un problema, solo che", "solo che" does not
// fire either.
constexpr const char* otherExclusions[] = {
    "non e un problema",
    "non e mica un problema",
};

// Any spelling of "budget" with any word for "finished or cut", in either order.
constexpr const char* budgetWords[] = {"budget", "bagget", "baget", "badget", "budjet"};
// The two lists form one rule that needs a word from each, at any distance within the turn. In "il
// budget è stato tagliato" the words stand at 1 and 4, and the rule's position is the later one,
// 4. These are whole words, so each inflected form needs its own entry.
constexpr const char* finishedWords[] = {"finito", "finiti", "esaurito", "tagliato", "tagliati", "chiuso", "bloccato"};

// The table is taken by reference so that its length N is deduced; a phrase can be added to a
// table with no count to update. The order is kept, since it becomes the rule order.
template <std::size_t N>
QStringList phraseList(const char* const (&phrases)[N])
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(N));
    for (const char* phrase : phrases)
        list.append(QString::fromLatin1(phrase));
    return list;
}

} // namespace

// A type's index here is its rank, and the lower rank wins, but only between rules that fall in
// the same utterance of a turn. "Ci devo pensare, costa troppo" in one utterance gives timing (4)
// and not price (6).
const QList<CopilotObjectionType>& ObjectionPrefilter::typePriority()
{
    using T = CopilotObjectionType;
    static const QList<T> priority = {T::competitor, T::trust, T::authority, T::noNeed, T::timing, T::other, T::price};
    return priority;
}

// Each phrase becomes a rule of its own with one group of one alternative, so the rule's key is
// the phrase itself, star included.
QList<ObjectionPrefilter::Rule> ObjectionPrefilter::rules(CopilotObjectionType type, const QStringList& phrases)
{
    QList<Rule> list;
    list.reserve(phrases.size());
    for (const QString& phrase : phrases)
        list.append({type, {QStringList{phrase}}});
    return list;
}

const QList<ObjectionPrefilter::Rule>& ObjectionPrefilter::builtInRules()
{
    static const QList<Rule> list = [] {
        using T = CopilotObjectionType;
        QList<Rule> all = rules(T::price, phraseList(pricePhrases));
        // The one rule with two groups. Its key joins all the alternatives,
        // "budget|bagget|…+finito|finiti|…", so a hit's marker names the rule and not the words
        // that were spoken.
        all.append({T::price, {phraseList(budgetWords), phraseList(finishedWords)}});
        all.append(rules(T::competitor, phraseList(competitorPhrases)));
        all.append(rules(T::trust, phraseList(trustPhrases)));
        all.append(rules(T::authority, phraseList(authorityPhrases)));
        all.append(rules(T::noNeed, phraseList(noNeedPhrases)));
        all.append(rules(T::timing, phraseList(timingPhrases)));
        all.append(rules(T::other, phraseList(otherPhrases)));
        return all;
    }();
    return list;
}

// A type without an entry is never silenced. A new exclusion list takes effect only once it is
// added to this map.
const QMap<CopilotObjectionType, QStringList>& ObjectionPrefilter::builtInExclusions()
{
    static const QMap<CopilotObjectionType, QStringList> exclusions = {
        {CopilotObjectionType::price, phraseList(priceExclusions)},
        {CopilotObjectionType::authority, phraseList(authorityExclusions)},
        {CopilotObjectionType::other, phraseList(otherExclusions)},
    };
    return exclusions;
}

} // namespace talvo::coach
