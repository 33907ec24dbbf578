#pragma once

// The lines of the long Italian call that the coach benchmarks replay: the
// seller and the other party in turn, everyday speech with an objection now
// and then.

namespace talvo::coach::bench {

inline constexpr const char* sellerLines[] = {
    "Buongiorno, grazie per il tempo che ci dedica oggi.",
    "Le mostro come gestiamo le offerte e i contratti dei vostri clienti.",
    "Quante persone lavorano oggi sulle trattative, più o meno?",
    "Possiamo collegarlo al gestionale che usate già, senza rifare nulla.",
    "Se le va, fissiamo una seconda chiamata con il suo responsabile.",
};

inline constexpr const char* counterpartLines[] = {
    "Sì, siamo in dodici tra commerciali e supporto, più due persone in amministrazione.",
    "Mah, guardi, l'idea mi piace, però onestamente mi sembra troppo caro per una realtà come la nostra.",
    "Al momento usiamo fogli di calcolo e un po' di posta elettronica, niente di più.",
    "Interessante, ma ci devo pensare e ne parlo con il mio socio la settimana prossima.",
    "Quello che ci serve davvero è vedere a che punto sono le trattative senza chiedere a tutti.",
    "Abbiamo già un fornitore per il gestionale, non so se conviene cambiare adesso.",
};

} // namespace talvo::coach::bench
