#include "certs/self_signed_builder.h"
#include "support/OpenSslReader.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Zorvane;
using namespace Zorvane::Testing;
using namespace Qt::StringLiterals;

namespace {

// The validity offset as a 32-bit field holds it: days * 86400 wrapped.
qint64 wrappedSeconds(qint64 days)
{
    return ((days * 86400 + 0x80000000LL) & 0xFFFFFFFFLL) - 0x80000000LL;
}

} // namespace

class TestSelfSignedBuilder : public QObject
{
    Q_OBJECT

    static SelfSignedSettings settingsFor(const QTemporaryDir& dir, const QString& name,
                                          OutputFormat format = OutputFormat::Pem)
    {
        SelfSignedSettings settings;
        settings.commonName = "host.example";
        settings.keySize = 512;
        settings.format = format;
        settings.certPath = dir.filePath(name).toStdString();
        settings.keyPath = dir.filePath(name + u".key"_s).toStdString();
        return settings;
    }

private Q_SLOTS:
    void outputs_data()
    {
        QTest::addColumn<bool>("bundle");
        QTest::addColumn<bool>("forDigitalSigning");
        QTest::addColumn<QString>("commonName");
        QTest::addColumn<int>("keySize");
        QTest::addColumn<QByteArray>("passphrase");

        const QByteArray nonAscii("p\xC3\xA4ss\xE2\x82\xAC");
        // clang-format off
        QTest::newRow("PEM, server, plain key") << false << false << u"host.example"_s << 2048 << QByteArray();
        QTest::newRow("PEM, signing, encrypted key") << false << true << u"Jane Signer"_s << 1024 << QByteArray("s3cret");
        QTest::newRow("PEM, one-character pass phrase") << false << false << u"a.example"_s << 1024 << QByteArray("x");
        QTest::newRow("PEM, non-ASCII name and pass phrase") << false << true << u"Zoë Ørsted"_s << 1024 << nonAscii;
        QTest::newRow("bundle, pass phrase") << true << false << u"b.example"_s << 1024 << QByteArray("bundle pass");
        QTest::newRow("bundle, empty pass phrase") << true << true << u"b.example"_s << 1024 << QByteArray();
        QTest::newRow("bundle, non-ASCII pass phrase") << true << false << u"b.example"_s << 1024 << nonAscii;
        // clang-format on
    }

    void outputs()
    {
        QFETCH(bool, bundle);
        QFETCH(bool, forDigitalSigning);
        QFETCH(QString, commonName);
        QFETCH(int, keySize);
        QFETCH(QByteArray, passphrase);

        const QTemporaryDir dir;
        SelfSignedSettings settings =
            settingsFor(dir, u"out"_s, bundle ? OutputFormat::Pkcs12 : OutputFormat::Pem);
        settings.forDigitalSigning = forDigitalSigning;
        settings.commonName = commonName.toStdString();
        settings.keySize = keySize;
        settings.passphrase = passphrase.toStdString();
        time_t before = QDateTime::currentSecsSinceEpoch() - 1;
        QCOMPARE(generate_self_signed(settings).value(), 0);
        time_t after = QDateTime::currentSecsSinceEpoch() + 1;

        const QString certPath = QString::fromStdString(settings.certPath);
        const QString keyPath = QString::fromStdString(settings.keyPath);
        auto [key, certificate] =
            bundle ? openBundle(certPath, passphrase)
                   : std::pair(readPrivateKey(keyPath, passphrase), readCertificate(certPath));
        QVERIFY(key && certificate);

        // The certificate, read back field by field.
        QCOMPARE(ASN1_INTEGER_get(X509_get0_serialNumber(certificate.get())), 1L);
        const QStringList subject{u"CN="_s + commonName};
        QCOMPARE(nameEntries(X509_get_subject_name(certificate.get())), subject);
        QCOMPARE(nameEntries(X509_get_issuer_name(certificate.get())), subject);
        // Exactly one extension: no basic constraints, no key identifiers.
        QCOMPARE(certificateExtensions(certificate.get()),
                 QStringList{forDigitalSigning
                                 ? u"X509v3 Key Usage: Digital Signature"_s
                                 : u"X509v3 Subject Alternative Name: DNS:"_s + commonName});
        QCOMPARE(validitySeconds(certificate.get()), 365 * 86400);
        QCOMPARE(X509_cmp_time(X509_get0_notBefore(certificate.get()), &before), 1);
        QCOMPARE(X509_cmp_time(X509_get0_notBefore(certificate.get()), &after), -1);
        // The version is never set, and OpenSSL 3.0's signing leaves it at v1.
        QCOMPARE(X509_get_version(certificate.get()), long(X509_VERSION_1));
        EVP_PKEY* publicKey = X509_get0_pubkey(certificate.get());
        QCOMPARE(EVP_PKEY_get_bits(publicKey), keySize);
        QCOMPARE(X509_verify(certificate.get(), publicKey), 1);
        QCOMPARE(X509_get_signature_nid(certificate.get()), NID_sha256WithRSAEncryption);
        QCOMPARE(EVP_PKEY_eq(key.get(), publicKey), 1);

        const bool encrypted = !passphrase.isEmpty();
        if (bundle) {
            QVERIFY(!QFile::exists(keyPath));
            QCOMPARE(fileMode(certPath), std::optional<unsigned>(0600));
            // The certificate is never encrypted; the key only under a pass phrase.
            const CommandResult info = runOpenSsl({u"pkcs12"_s, u"-in"_s, certPath, u"-info"_s,
                                                   u"-noout"_s, u"-passin"_s, u"stdin"_s},
                                                  passphrase + '\n');
            QVERIFY2(info.exitCode == 0, qPrintable(info.output));
            QVERIFY(!info.output.contains(u"PKCS7 Encrypted data"_s));
            QVERIFY(info.output.contains(encrypted ? u"Shrouded Keybag"_s : u"\nKey bag"_s));
            if (encrypted) {
                QVERIFY(!openBundle(certPath, passphrase + "x").first);
            }
            return;
        }

        QCOMPARE(fileMode(keyPath), std::optional<unsigned>(0600));
        QVERIFY(readFile(keyPath).startsWith(encrypted ? "-----BEGIN ENCRYPTED PRIVATE KEY-----"
                                                       : "-----BEGIN PRIVATE KEY-----"));
        if (encrypted) {
            QVERIFY(!readPrivateKey(keyPath, passphrase + "wrong"));
            const CommandResult parsed = runOpenSsl({u"asn1parse"_s, u"-in"_s, keyPath});
            QVERIFY2(parsed.output.contains(u"aes-256-cbc"_s), qPrintable(parsed.output));
        }
        const CommandResult verified =
            runOpenSsl({u"verify"_s, u"-CAfile"_s, certPath, u"-check_ss_sig"_s, certPath});
        QVERIFY2(verified.output.contains(u"OK"_s), qPrintable(verified.output));
    }

    void validity_data()
    {
        QTest::addColumn<int>("days");
        QTest::newRow("zero: not-after equals not-before") << 0;
        QTest::newRow("negative: not-after before not-before") << -5;
        QTest::newRow("last day before the wrap") << 24855;
        QTest::newRow("wraps to the past") << 24856;
        QTest::newRow("negative wrap to the future") << -24856;
    }

    void validity()
    {
        QFETCH(int, days);
        const QTemporaryDir dir;
        SelfSignedSettings settings = settingsFor(dir, u"v.crt"_s);
        settings.validDays = days;
        QCOMPARE(generate_self_signed(settings).value(), 0);
        const X509Ptr certificate = readCertificate(QString::fromStdString(settings.certPath));
        QVERIFY(certificate);
        QCOMPARE(validitySeconds(certificate.get()), wrappedSeconds(days));
        QCOMPARE(ASN1_INTEGER_get(X509_get0_serialNumber(certificate.get())), 1L);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("filesLeft"); // "name:size"

        // clang-format off
        QTest::newRow("key size refused") << u"keySize"_s << u"key size too small"_s << QStringList{};
        QTest::newRow("name too long") << u"longName"_s << u"string too long"_s << QStringList{};
        QTest::newRow("alternative name refused") << u"comma"_s << u"missing value"_s << QStringList{};
        QTest::newRow("name that points at a section") << u"dirName"_s << u"dirname error"_s << QStringList{};
        QTest::newRow("key folder missing") << u"noKeyFolder"_s << u"no such file"_s << QStringList{};
        QTest::newRow("certificate folder missing") << u"noCertFolder"_s << u"no such file"_s
            << QStringList{u"f.key:0"_s};
        QTest::newRow("certificate folder is a file") << u"folderIsFile"_s << u"system lib"_s
            << QStringList{u"f.key:0"_s, u"plain:1"_s};
        QTest::newRow("bundle folder missing") << u"noBundleFolder"_s << u"no such file"_s << QStringList{};
        // clang-format on
    }

    void failures()
    {
        QFETCH(QString, caseName);
        QFETCH(QString, reason);
        QFETCH(QStringList, filesLeft);

        QTemporaryDir dir;
        SelfSignedSettings settings = settingsFor(dir, u"f"_s);
        settings.certPath = dir.filePath(u"f.crt"_s).toStdString();
        const std::string missing = dir.filePath(u"missing/f"_s).toStdString();
        if (caseName == u"keySize"_s) {
            settings.keySize = 256;
        } else if (caseName == u"longName"_s) {
            settings.commonName = std::string(65, 'a');
        } else if (caseName == u"comma"_s) {
            settings.commonName = "a,b"; // unescaped into "DNS:a,b"
        } else if (caseName == u"dirName"_s) {
            settings.commonName = "x,dirName:a"; // a section lookup without a configuration
        } else if (caseName == u"noKeyFolder"_s) {
            settings.keyPath = missing + ".key";
        } else if (caseName == u"noCertFolder"_s) {
            settings.certPath = missing + ".crt";
        } else if (caseName == u"folderIsFile"_s) {
            QFile plain(dir.filePath(u"plain"_s));
            QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("x", 1) == 1);
            settings.certPath = dir.filePath(u"plain/f.crt"_s).toStdString();
        } else if (caseName == u"noBundleFolder"_s) {
            settings.format = OutputFormat::Pkcs12;
            settings.certPath = missing + ".pfx";
        }

        const std::error_code ec = generate_self_signed(settings);
        QCOMPARE(failureText(ec), u"[ssl:%1] %2"_s.arg(ec.value()).arg(reason));
        QCOMPARE(filesIn(dir.path()), filesLeft);
    }
};

QTEST_GUILESS_MAIN(TestSelfSignedBuilder)
#include "TestSelfSignedBuilder.moc"
