#include "certs/request_builder.h"
#include "support/OpenSslReader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Zorvane;
using namespace Zorvane::Testing;

class TestRequestBuilder : public QObject
{
    Q_OBJECT

    static RequestSettings settingsIn(const QTemporaryDir& dir)
    {
        RequestSettings settings;
        settings.commonName = "www.example";
        settings.commonNameWide = u"www.example";
        settings.requestPath = dir.filePath(QStringLiteral("r.csr")).toStdString();
        settings.keyPath = dir.filePath(QStringLiteral("r.key")).toStdString();
        return settings;
    }

private Q_SLOTS:
    void serverRequestWithEverything()
    {
        QTemporaryDir dir;
        RequestSettings settings = settingsIn(dir);
        settings.organization = "Örnek A.Ş.";
        settings.organizationalUnit = "Ops";
        settings.location = "Zürich";
        settings.state = "ZH";
        settings.countryCode = "CH";
        settings.altNames = "\rapi.example\r10.0.0.1\r\r::1\rwww.example\rWWW.example\r";
        settings.passphrase = "correct horse";
        QCOMPARE(generate_request(settings).value(), 0);

        const QString requestPath = QString::fromStdString(settings.requestPath);
        const QString keyPath = QString::fromStdString(settings.keyPath);
        const X509ReqPtr request = readRequest(requestPath);
        QVERIFY(request);
        QCOMPARE(nameEntries(X509_REQ_get_subject_name(request.get())),
                 (QStringList{QStringLiteral("CN=www.example"), QStringLiteral("O=Örnek A.Ş."),
                              QStringLiteral("OU=Ops"), QStringLiteral("L=Zürich"),
                              QStringLiteral("ST=ZH"), QStringLiteral("C=CH")}));
        // One extension per name, in the order of the text; no merging.
        const QString san = QStringLiteral("X509v3 Subject Alternative Name: ");
        QCOMPARE(requestExtensions(request.get()),
                 (QStringList{san + QStringLiteral("DNS:www.example"),
                              san + QStringLiteral("DNS:api.example"),
                              san + QStringLiteral("IP Address:10.0.0.1"),
                              san + QStringLiteral("IP Address:0:0:0:0:0:0:0:1"),
                              san + QStringLiteral("DNS:WWW.example")}));

        EVP_PKEY* publicKey = X509_REQ_get0_pubkey(request.get());
        QCOMPARE(EVP_PKEY_get_bits(publicKey), 4096);
        QCOMPARE(X509_REQ_verify(request.get(), publicKey), 1);
        QCOMPARE(X509_REQ_get_signature_nid(request.get()), NID_sha256WithRSAEncryption);
        QCOMPARE(X509_REQ_get_version(request.get()), 0L);

        QVERIFY(readFile(keyPath).startsWith("-----BEGIN ENCRYPTED PRIVATE KEY-----"));
        const EvpPkeyPtr key = readPrivateKey(keyPath, "correct horse");
        QVERIFY(key);
        QCOMPARE(EVP_PKEY_eq(key.get(), publicKey), 1);
        QCOMPARE(fileMode(keyPath), std::optional<unsigned>(0600));
        QVERIFY(!readFile(requestPath).contains("correct horse"));

        const CommandResult verified =
            runOpenSsl({QStringLiteral("req"), QStringLiteral("-in"), requestPath,
                        QStringLiteral("-verify"), QStringLiteral("-noout")});
        QVERIFY2(verified.exitCode == 0, qPrintable(verified.output));
    }

    void signingRequestIgnoresAltNames()
    {
        QTemporaryDir dir;
        RequestSettings settings = settingsIn(dir);
        settings.forDigitalSigning = true;
        settings.altNames = "api.example\r10.0.0.1";
        QCOMPARE(generate_request(settings).value(), 0);

        const X509ReqPtr request = readRequest(QString::fromStdString(settings.requestPath));
        QVERIFY(request);
        QCOMPARE(nameEntries(X509_REQ_get_subject_name(request.get())),
                 QStringList{QStringLiteral("CN=www.example")});
        QCOMPARE(requestExtensions(request.get()),
                 QStringList{QStringLiteral("X509v3 Key Usage: Digital Signature")});
        QVERIFY(readFile(QString::fromStdString(settings.keyPath))
                    .startsWith("-----BEGIN PRIVATE KEY-----"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("filesLeft");

        // clang-format off
        QTest::newRow("three-letter country code") << "country" << "string too long" << QStringList{};
        QTest::newRow("alternative name refused") << "altName" << "missing value" << QStringList{};
        QTest::newRow("alternative name that points at a section") << "altSection" << "dirname error" << QStringList{};
        QTest::newRow("request folder missing") << "folder" << "no such file"
            << QStringList{QStringLiteral("r.key:0")};
        // clang-format on
    }

    void failures()
    {
        QFETCH(QString, caseName);
        QFETCH(QString, reason);
        QFETCH(QStringList, filesLeft);

        QTemporaryDir dir;
        RequestSettings settings = settingsIn(dir);
        if (caseName == QLatin1String("country")) {
            settings.countryCode = "CHE";
        } else if (caseName == QLatin1String("altName")) {
            settings.altNames = "good.example\rx,y";
        } else if (caseName == QLatin1String("altSection")) {
            settings.altNames = "b,dirName:q";
        } else {
            settings.requestPath = dir.filePath(QStringLiteral("missing/r.csr")).toStdString();
        }

        const std::error_code ec = generate_request(settings);
        QCOMPARE(failureText(ec), QStringLiteral("[ssl:%1] %2").arg(ec.value()).arg(reason));
        QCOMPARE(filesIn(dir.path()), filesLeft);
    }
};

QTEST_GUILESS_MAIN(TestRequestBuilder)
#include "TestRequestBuilder.moc"
