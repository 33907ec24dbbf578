/*
 * Feeds contacts and mail domains through the address book classifier from two tables and compares
 * the answers with fixed expectations. The first table passes name, company, role and mail
 * addresses to classify and compares the whole result, so a row with the right suggestion but
 * another reason still fails. The second asks about a bare domain, without a contact around it. No
 * classifier object is created and the rows share no state, so rows can be added or moved freely.
 */
#include "Models/AddressBook/AddressBookClassifier.h"

#include <gtest/gtest.h>

using namespace talvo::models;

TEST(AddressBookClassifier, WeighsBusinessAgainstKinship)
{
    using Text = std::optional<QString>;
    const AddressBookClassification work{AddressBookSuggestion::work, {AddressBookReason::businessSignal}};
    const AddressBookClassification personal{AddressBookSuggestion::personal, {AddressBookReason::kinship}};
    // Both signals together give unsure, but kinship is the only reason listed; the business
    // signal is not reported beside it.
    const AddressBookClassification torn{AddressBookSuggestion::unsure, {AddressBookReason::kinship}};
    // Shares the unsure suggestion with the torn result, so only the reason tells "conflicting
    // signals" from "no signal at all".
    const AddressBookClassification nothing{AddressBookSuggestion::unsure, {AddressBookReason::noSignals}};
    struct Case {
        const char* label;
        QString name;
        Text company;
        Text role;
        QStringList emails;
        AddressBookClassification expected;
    };
    const Case cases[] = {
        {"family word", "Mamma", std::nullopt, std::nullopt, {}, personal},
        {"surname Papa", "Mario Papa", std::nullopt, std::nullopt, {}, nothing},
        {"Papa alone", "Papa", std::nullopt, std::nullopt, {}, personal},
        {"accented papà anywhere", QStringLiteral("Papà Mario"), std::nullopt, std::nullopt, {}, personal},
        {"decomposed Papà", QStringLiteral("Mario Papa\u0300"), std::nullopt, std::nullopt, {}, personal},
        {"word inside punctuation and emoji",
         QStringLiteral("Zio-Carlo❤️"),
         std::nullopt,
         std::nullopt,
         {},
         personal},
        {"capitals and accent", QStringLiteral("NONNÀ Pina"), std::nullopt, std::nullopt, {}, personal},
        {"folded family word", QStringLiteral("Nònna Pina"), std::nullopt, std::nullopt, {}, personal},
        {"endearment only as whole name", "Amore mio", std::nullopt, std::nullopt, {}, nothing},
        {"endearment", "TESORO", std::nullopt, std::nullopt, {}, personal},
        {"digits only", "3331234567", std::nullopt, std::nullopt, {}, nothing},
        {"placeholder company", "Luca", "N.D.", std::nullopt, {}, nothing},
        {"placeholder company spaced", "Luca", "Studio  Legale", std::nullopt, {}, nothing},
        {"blank company", "Luca", "  ", std::nullopt, {}, nothing},
        {"company equal to the name folded", "mario  ROSSI", QStringLiteral("Mario Rossì"), std::nullopt, {}, nothing},
        {"company with a final stop", "Mario Rossi", "Mario Rossi.", std::nullopt, {}, work},
        {"real company", "mario  ROSSI", "Rossi Srl", std::nullopt, {}, work},
        {"role with consumer mail", "Luca", std::nullopt, " CTO ", {"luca@gmail.com"}, work},
        {"blank role", "Luca", std::nullopt, " \n", {"luca@gmail.com"}, nothing},
        {"no @ and blank domain are skipped", "Luca", std::nullopt, std::nullopt, {"acme.it", "luca@  "}, nothing},
        {"business domain", "Luca", std::nullopt, std::nullopt, {"luca@gmail.com", "luca@acme.it"}, work},
        {"consumer domain with capitals and dot", "Luca", std::nullopt, std::nullopt, {"luca@GMAIL.COM."}, nothing},
        {"first @ decides", "Luca", std::nullopt, std::nullopt, {"a@acme.it@gmail.com"}, work},
        {"business signal with kinship", "Zia Anna", "Acme Spa", std::nullopt, {}, torn},
        {"kinship with consumer mail", "Zia Anna", std::nullopt, std::nullopt, {"anna@libero.it"}, personal},
        {"nothing at all", "Giulia", std::nullopt, std::nullopt, {}, nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressBookClassifier::classify(c.name, c.company, c.role, c.emails), c.expected) << c.label;
}

TEST(AddressBookClassifier, ConsumerAndCertifiedMailDomains)
{
    // Outer spaces, capitals and a final dot are ignored, so " GMAIL.COM. " matches gmail.com. The
    // label pec counts when it leads a longer domain, as in pec.acme.it, but neither alone nor at
    // the end.
    const std::pair<const char*, bool> cases[] = {
        {"gmail.com", true},
        {" GMAIL.COM. ", true},
        {"mail.gmail.com", false}, // whole-domain set: a subdomain is no consumer mail
        {"yahoo.co.uk", true},
        {"hotmail.it", true},
        {"tin.it", true},
        {"posta.tin.it", true},
        {"martin.it", false}, // ends with the letters, not with ".tin.it"
        {"legalmail.it", true},
        {"cert.legalmail.it", true},
        {"pec.acme.it", true},
        {"pec", false},
        {"acme.pec", false},
        {".", false},
        {"", false},
        {"   ", false},
        {"acme.it", false},
    };
    // The domain is streamed on failure because the rows share one assertion, which alone would
    // not tell which row broke.
    for (const auto& [domain, personal] : cases)
        EXPECT_EQ(AddressBookClassifier::isPersonalEmailDomain(QString::fromUtf8(domain)), personal) << domain;
}
