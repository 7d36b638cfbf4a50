/*
 * Calls FleetService against a local RecordedService that hands out recorded answers. The answers
 * are keyed by operation name, with WSDL for the service description, and what was sent is kept in
 * requests by operation. A test swaps an answer, makes the call and compares the rows or the
 * message left behind. A failed call gives an empty optional, which is not the same as a result
 * without rows.
 */
#include "tests/support/books.h"

#include "progs/fleet/fleet_service.h"
#include "tests/support/recorded_service.h"

class FleetServiceCalls : public Books {
protected:
    std::optional<ResultSet> payments(const QString& address = {})
    {
        return FleetService(address.isEmpty() ? service.address() : address)
            .cardPayments("01/04/2024"_at, "02/04/2024 23:59:59"_at);
    }

    void expectSent(const QString& operation, const QString& recorded)
    {
        // Only the case of UTF-8 and blanks at either end may differ; the rest of the request must
        // match the recording exactly.
        EXPECT_EQ(service.requests[operation].trimmed().replace("UTF-8", "utf-8").toStdString(),
                  RecordedService::recording(recorded).trimmed().toStdString());
    }

    RecordedService service;
};

TEST_F(FleetServiceCalls, SendTheRecordedRequestsAndReadTheirAnswers)
{
    EXPECT_THAT(linesOf(payments().value()),
                ElementsAre("9001|DL1RY1234|450.00|01/04/2024 09:00:00", "9002|DL1RY5678|310.10|01/04/2024 11:00:07"));
    expectSent("GetTransactionDetails", "payments.request.xml");

    FleetService fleet(" " + service.address() + " ");
    EXPECT_THAT(linesOf(fleet.odometerReadings("02/04/2024 10:00:00"_at).value()),
                ElementsAre("DL1RY1234|48211", "DL1RY5678|9100"));
    expectSent("GetLastKiloMeter", "odometers.request.xml");
    EXPECT_THAT(linesOf(fleet.bookings("01/04/2024"_day, "02/04/2024"_day).value()),
                ElementsAre("1234|5", "1234|2", "5678|4"));
    expectSent("GetCabBookingsSummary", "bookings.request.xml");

    service.answers["GetTransactionDetails"] = service.http(service.recording("no-payments.response.xml"));
    EXPECT_TRUE(payments().value().empty());
}

TEST_F(FleetServiceCalls, AReadingIsRoundedOnceHoweverItIsWritten)
{
    for (const auto& [written, km] : {std::pair("48210.496", 48210), {"4.82105E4", 48211}, {"1E-05", 0}}) {
        // 48210.496 must give 48210: rounding to two places first would make it 48210.50 and then
        // 48211. 4.82105E4 is 48210.5, and the half goes up.
        service.answers["GetLastKiloMeter"] = service.altered("odometers.response.xml", "48210.6", written);
        EXPECT_EQ(FleetService(service.address()).odometerReadings("02/04/2024"_at).value()[0]["lasttotalkm"], km);
    }
}

TEST_F(FleetServiceCalls, ABadAnswerGivesItsReasonAndNoRows)
{
    const auto altered = [&](const char* piece, const char* replacement) {
        return service.altered("payments.response.xml", piece, replacement);
    };
    // A fault's own text is wanted even under HTTP 500, while the 404 page gives only its status.
    // Cutting off the last 200 bytes ends the connection before the answer is complete, which is a
    // different failure from a whole answer that lacks its closing tag.
    const std::vector<std::pair<QByteArray, std::string>> cases{
        {service.http(service.recording("fault.response.xml"), "500 Error"), "The period ends before it starts"},
        {service.http("<html><body>Gone<br></body></html>", "404 Not Found"), "HTTP 404 Not Found."},
        {service.http("<!DOCTYPE html><html><body>Log in</body></html>"), "is a web page"},
        {service.http("<Envelope/>"), "holds no table"},
        {service.http(QByteArray("<a>").repeated(100'000)), "nested too deeply"},
        {service.answers["GetTransactionDetails"].chopped(200), "Connection closed"},
        {altered("</soap:Envelope>", ""), "not readable XML"},
        {altered("?><", R"(?><!DOCTYPE x [<!ENTITY e SYSTEM "file:///secret">]><)"), "has a DTD"},
    };
    for (const auto& [answer, reason] : cases) {
        service.answers["GetTransactionDetails"] = answer;
        EXPECT_FALSE(payments());
        // Expecting a single message on each turn relies on messages() emptying the list as it
        // reads it.
        EXPECT_THAT(messages(), ElementsAre(testing::AllOf(StartsWith("Error in Web Service GetTransactionDetails "),
                                                           HasSubstr(reason))));
    }
}

TEST_F(FleetServiceCalls, OnlyAServiceThatIsThereOnHttpIsCalled)
{
    // Taken while the service still runs, for use after shutDown().
    const QString address = service.address();
    EXPECT_FALSE(payments("file://" PROJECT_FOLDER "/tests/support/fleet-service/service.wsdl"));
    // The description itself loads over http but names an ftp address for the calls, so it is
    // refused as well.
    service.answers["WSDL"] = service.altered("service.wsdl", "http://127", "ftp://127");
    EXPECT_FALSE(payments());

    // With no answers left the service stays silent. The client is used directly here and throws,
    // so this step adds nothing to the messages counted below.
    service.answers.clear();
    EXPECT_THAT([&] { soap::Client(address + "?WSDL", std::chrono::milliseconds(50)); },
                testing::ThrowsMessage<soap::Error>(HasSubstr("did not answer in time")));
    service.shutDown();
    EXPECT_FALSE(payments(address));
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("must begin with http"), HasSubstr("must begin with http"),
                                        HasSubstr("Connection refused")));
}

TEST_F(FleetServiceCalls, OverHttpsTheCertificateIsCheckedAndNothingGoesInTheClear)
{
    RecordedService secured(RecordedService::Https);
    EXPECT_FALSE(payments(secured.address())); // signed by nobody whom we trust
    secured.trustCertificate();
    EXPECT_FALSE(payments(secured.address().replace("127.0.0.1", "localhost"))); // made out to another host
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("SSL handshake failed"), HasSubstr("SSL handshake failed")));
    // The handshake fails before a request goes out, so the secured service has recorded nothing.
    EXPECT_TRUE(secured.requests.isEmpty());
    EXPECT_EQ(payments(secured.address()).value().size(), 2);

    // The secured service now hands out a description that names the plain service's http address.
    secured.answers["WSDL"] = service.answers["WSDL"];
    EXPECT_FALSE(payments(secured.address()));
    // The status text carries a second header line, which makes the answer a redirect to the plain
    // service. It is reported as HTTP 302 and not followed.
    secured.answers["WSDL"] = service.http("", "302 Found\r\nLocation: " + service.address().toUtf8() + "?WSDL");
    EXPECT_FALSE(payments(secured.address()));
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("names an address that is not https"), HasSubstr("HTTP 302")));
    EXPECT_TRUE(service.requests.isEmpty());
}
