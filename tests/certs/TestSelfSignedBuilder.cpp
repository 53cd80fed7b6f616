#include "OpenSslReader.h"
#include "self_signed_builder.h"
#include "ssl_error_category.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/pkcs12.h>

using namespace Zorvane;
using namespace Zorvane::Testing;

namespace {

// The validity offset as a 32-bit field holds it: days * 86400 wrapped.
qint64 wrappedSeconds(qint64 days)
{
    const qint64 full = days * 86400;
    return ((full + 0x80000000LL) & 0xFFFFFFFFLL) - 0x80000000LL;
}

struct Bundle
{
    EvpPkeyPtr key;
    X509Ptr certificate;
    QList<int> safeTypes; ///< one PKCS#7 content type per safe
    QList<int> bagTypes;  ///< one bag NID per bag
};

Bundle readBundle(const QString& path, const QByteArray& passphrase)
{
    Bundle bundle;
    const BioPtr file(BIO_new_file(path.toUtf8().constData(), "rb"));
    const Pkcs12Ptr p12(file ? d2i_PKCS12_bio(file.get(), nullptr) : nullptr);
    if (!p12) {
        return bundle;
    }
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    if (PKCS12_parse(p12.get(), passphrase.constData(), &key, &certificate, nullptr) == 1) {
        bundle.key.reset(key);
        bundle.certificate.reset(certificate);
    }
    STACK_OF(PKCS7)* safes = PKCS12_unpack_authsafes(p12.get());
    for (int i = 0; i < sk_PKCS7_num(safes); ++i) {
        PKCS7* safe = sk_PKCS7_value(safes, i);
        const int type = OBJ_obj2nid(safe->type);
        bundle.safeTypes << type;
        if (type == NID_pkcs7_data) {
            STACK_OF(PKCS12_SAFEBAG)* bags = PKCS12_unpack_p7data(safe);
            for (int j = 0; j < sk_PKCS12_SAFEBAG_num(bags); ++j) {
                bundle.bagTypes << PKCS12_SAFEBAG_get_nid(sk_PKCS12_SAFEBAG_value(bags, j));
            }
            sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free);
        }
    }
    sk_PKCS7_pop_free(safes, PKCS7_free);
    return bundle;
}

} // namespace

class TestSelfSignedBuilder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    SelfSignedSettings settingsIn(const QString& name, OutputFormat format) const
    {
        SelfSignedSettings settings;
        settings.commonName = "host.example";
        settings.keySize = 1024;
        settings.format = format;
        settings.certPath = m_dir.filePath(name).toStdString();
        settings.keyPath = m_dir.filePath(name + QStringLiteral(".key")).toStdString();
        return settings;
    }

private Q_SLOTS:
    void init() { QVERIFY(m_dir.isValid()); }

    void pemPair_data()
    {
        QTest::addColumn<bool>("forDigitalSigning");
        QTest::addColumn<QString>("commonName");
        QTest::addColumn<int>("keySize");
        QTest::addColumn<QByteArray>("passphrase");
        QTest::addColumn<QString>("extension");

        // clang-format off
        QTest::newRow("server, plain key") << false << "host.example" << 2048 << QByteArray()
            << "X509v3 Subject Alternative Name: DNS:host.example";
        QTest::newRow("signing, encrypted key") << true << "Jane Signer" << 1024 << QByteArray("s3cret")
            << "X509v3 Key Usage: Digital Signature";
        QTest::newRow("one-character pass phrase") << false << "a.example" << 1024 << QByteArray("x")
            << "X509v3 Subject Alternative Name: DNS:a.example";
        QTest::newRow("non-ASCII name and pass phrase") << true << "Zoë Ørsted" << 1024
            << QByteArray("p\xC3\xA4ss\xE2\x82\xAC") << "X509v3 Key Usage: Digital Signature";
        // clang-format on
    }

    void pemPair()
    {
        QFETCH(bool, forDigitalSigning);
        QFETCH(QString, commonName);
        QFETCH(int, keySize);
        QFETCH(QByteArray, passphrase);
        QFETCH(QString, extension);

        SelfSignedSettings settings = settingsIn(QStringLiteral("cert.crt"), OutputFormat::Pem);
        settings.forDigitalSigning = forDigitalSigning;
        settings.commonName = commonName.toStdString();
        settings.keySize = keySize;
        settings.passphrase = passphrase.toStdString();
        time_t before = QDateTime::currentSecsSinceEpoch() - 1;
        QCOMPARE(generate_self_signed(settings).value(), 0);
        time_t after = QDateTime::currentSecsSinceEpoch() + 1;

        const QString certPath = QString::fromStdString(settings.certPath);
        const QString keyPath = QString::fromStdString(settings.keyPath);
        const X509Ptr certificate = readCertificate(certPath);
        QVERIFY(certificate);
        QCOMPARE(ASN1_INTEGER_get(X509_get0_serialNumber(certificate.get())), 1L);
        const QStringList subject{QStringLiteral("CN=") + commonName};
        QCOMPARE(nameEntries(X509_get_subject_name(certificate.get())), subject);
        QCOMPARE(nameEntries(X509_get_issuer_name(certificate.get())), subject);
        QCOMPARE(certificateExtensions(certificate.get()), QStringList{extension});
        QCOMPARE(validitySeconds(certificate.get()), 365 * 86400);
        // Not-before is the moment of generation.
        QCOMPARE(X509_cmp_time(X509_get0_notBefore(certificate.get()), &before), 1);
        QCOMPARE(X509_cmp_time(X509_get0_notBefore(certificate.get()), &after), -1);

        EVP_PKEY* publicKey = X509_get0_pubkey(certificate.get());
        QCOMPARE(EVP_PKEY_get_bits(publicKey), keySize);
        QCOMPARE(X509_verify(certificate.get(), publicKey), 1);
        QCOMPARE(X509_get_signature_nid(certificate.get()), NID_sha256WithRSAEncryption);
        // The version is never set, and OpenSSL 3.0's signing leaves it at v1.
        QCOMPARE(X509_get_version(certificate.get()), long(X509_VERSION_1));

        const QByteArray keyText = readFile(keyPath);
        const bool encrypted = !passphrase.isEmpty();
        QVERIFY(keyText.startsWith(encrypted ? "-----BEGIN ENCRYPTED PRIVATE KEY-----"
                                             : "-----BEGIN PRIVATE KEY-----"));
        const EvpPkeyPtr key = readPrivateKey(keyPath, passphrase);
        QVERIFY(key);
        QCOMPARE(EVP_PKEY_eq(key.get(), publicKey), 1);
        if (encrypted) {
            QVERIFY(!readPrivateKey(keyPath, passphrase + "wrong"));
            const CommandResult parsed =
                runOpenSsl({QStringLiteral("asn1parse"), QStringLiteral("-in"), keyPath});
            QVERIFY2(parsed.output.contains(QStringLiteral("aes-256-cbc")),
                     qPrintable(parsed.output));
        }
        QCOMPARE(fileMode(keyPath), std::optional<unsigned>(0600));

        const CommandResult verified =
            runOpenSsl({QStringLiteral("verify"), QStringLiteral("-CAfile"), certPath,
                        QStringLiteral("-check_ss_sig"), certPath});
        QVERIFY2(verified.output.contains(QStringLiteral("OK")), qPrintable(verified.output));
    }

    void bundle_data()
    {
        QTest::addColumn<QByteArray>("passphrase");
        QTest::addColumn<bool>("forDigitalSigning");
        QTest::newRow("with pass phrase") << QByteArray("bundle pass") << false;
        QTest::newRow("empty pass phrase") << QByteArray() << true;
        QTest::newRow("non-ASCII pass phrase") << QByteArray("\xC3\xBC\xC3\xB1\xC3\xAF") << false;
    }

    void bundle()
    {
        QFETCH(QByteArray, passphrase);
        QFETCH(bool, forDigitalSigning);

        SelfSignedSettings settings =
            settingsIn(QStringLiteral("bundle.pfx"), OutputFormat::Pkcs12);
        settings.passphrase = passphrase.toStdString();
        settings.forDigitalSigning = forDigitalSigning;
        QCOMPARE(generate_self_signed(settings).value(), 0);

        const QString path = QString::fromStdString(settings.certPath);
        const Bundle bundle = readBundle(path, passphrase);
        QVERIFY(bundle.key && bundle.certificate);
        QCOMPARE(EVP_PKEY_eq(bundle.key.get(), X509_get0_pubkey(bundle.certificate.get())), 1);
        QCOMPARE(ASN1_INTEGER_get(X509_get0_serialNumber(bundle.certificate.get())), 1L);
        QCOMPARE(certificateExtensions(bundle.certificate.get()).size(), 1);
        // The certificate is never encrypted; the key only under a pass phrase.
        QCOMPARE(bundle.safeTypes, (QList<int>{NID_pkcs7_data, NID_pkcs7_data}));
        QCOMPARE(
            bundle.bagTypes,
            (QList<int>{NID_certBag, passphrase.isEmpty() ? NID_keyBag : NID_pkcs8ShroudedKeyBag}));
        if (!passphrase.isEmpty()) {
            QVERIFY(!readBundle(path, passphrase + "x").key);
        }
        QCOMPARE(fileMode(path), std::optional<unsigned>(0600));
        QVERIFY(!QFile::exists(QString::fromStdString(settings.keyPath)));

        const CommandResult info = runOpenSsl({QStringLiteral("pkcs12"), QStringLiteral("-in"),
                                               path, QStringLiteral("-noout"),
                                               QStringLiteral("-passin"), QStringLiteral("stdin")},
                                              passphrase + '\n');
        QVERIFY2(info.exitCode == 0, qPrintable(info.output));
    }

    void validity_data()
    {
        QTest::addColumn<int>("days");
        QTest::newRow("zero: not-after equals not-before") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("negative: not-after before not-before") << -5;
        QTest::newRow("last day before the wrap") << 24855;
        QTest::newRow("wraps to the past") << 24856;
        QTest::newRow("negative wrap to the future") << -24856;
    }

    void validity()
    {
        QFETCH(int, days);
        SelfSignedSettings settings = settingsIn(QStringLiteral("v.crt"), OutputFormat::Pem);
        settings.keySize = 512;
        settings.validDays = days;
        QCOMPARE(generate_self_signed(settings).value(), 0);
        const X509Ptr certificate = readCertificate(QString::fromStdString(settings.certPath));
        QVERIFY(certificate);
        QCOMPARE(validitySeconds(certificate.get()), wrappedSeconds(days));
    }

    void serialIsAlwaysOne()
    {
        SelfSignedSettings settings = settingsIn(QStringLiteral("s.crt"), OutputFormat::Pem);
        settings.keySize = 512;
        for (int run = 0; run < 2; ++run) {
            QCOMPARE(generate_self_signed(settings).value(), 0);
            const X509Ptr certificate = readCertificate(QString::fromStdString(settings.certPath));
            QCOMPARE(ASN1_INTEGER_get(X509_get0_serialNumber(certificate.get())), 1L);
        }
    }

    void existingKeyFileTruncatedAndRestricted()
    {
        SelfSignedSettings settings = settingsIn(QStringLiteral("e.crt"), OutputFormat::Pem);
        settings.keySize = 512;
        QFile old(QString::fromStdString(settings.keyPath));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10000, 'x'));
        old.close();
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                   QFile::ReadOther));

        QCOMPARE(generate_self_signed(settings).value(), 0);
        QCOMPARE(fileMode(old.fileName()), std::optional<unsigned>(0600));
        QVERIFY(readFile(old.fileName()).startsWith("-----BEGIN PRIVATE KEY-----"));
        QVERIFY(readPrivateKey(old.fileName(), {}));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("filesLeft"); // "name:size"

        // clang-format off
        QTest::newRow("key size refused") << "keySize" << "key size too small" << QStringList{};
        QTest::newRow("name too long") << "longName" << "string too long" << QStringList{};
        QTest::newRow("alternative name refused") << "comma" << "missing value" << QStringList{};
        QTest::newRow("key folder missing") << "noKeyFolder" << "no such file" << QStringList{};
        QTest::newRow("certificate folder missing") << "noCertFolder" << "no such file"
            << QStringList{QStringLiteral("f.key:0")};
        QTest::newRow("bundle folder missing") << "noBundleFolder" << "no such file" << QStringList{};
        QTest::newRow("certificate folder is a file") << "folderIsFile" << "system lib"
            << QStringList{QStringLiteral("f.key:0"), QStringLiteral("plain:1")};
        // clang-format on
    }

    void failures()
    {
        QFETCH(QString, caseName);
        QFETCH(QString, reason);
        QFETCH(QStringList, filesLeft);

        QTemporaryDir dir;
        SelfSignedSettings settings;
        settings.commonName = "host.example";
        settings.keySize = 512;
        settings.certPath = dir.filePath(QStringLiteral("f.crt")).toStdString();
        settings.keyPath = dir.filePath(QStringLiteral("f.key")).toStdString();
        const std::string missing = dir.filePath(QStringLiteral("missing/f")).toStdString();
        if (caseName == QLatin1String("keySize")) {
            settings.keySize = 256;
        } else if (caseName == QLatin1String("longName")) {
            settings.commonName = std::string(65, 'a');
        } else if (caseName == QLatin1String("comma")) {
            settings.commonName = "a,b";
        } else if (caseName == QLatin1String("noKeyFolder")) {
            settings.keyPath = missing + ".key";
        } else if (caseName == QLatin1String("noCertFolder")) {
            settings.certPath = missing + ".crt";
        } else if (caseName == QLatin1String("folderIsFile")) {
            QFile plain(dir.filePath(QStringLiteral("plain")));
            QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("x", 1) == 1);
            settings.certPath = dir.filePath(QStringLiteral("plain/f.crt")).toStdString();
        } else if (caseName == QLatin1String("noBundleFolder")) {
            settings.format = OutputFormat::Pkcs12;
            settings.certPath = missing + ".pfx";
        }

        const std::error_code ec = generate_self_signed(settings);
        QCOMPARE(&ec.category(), &ssl_category());
        const QString text = QString::fromStdString(error_code_text(ec));
        QCOMPARE(text, QStringLiteral("[ssl:%1] %2").arg(ec.value()).arg(reason));

        QStringList left;
        for (const QFileInfo& info : QDir(dir.path()).entryInfoList(QDir::Files)) {
            left << QStringLiteral("%1:%2").arg(info.fileName()).arg(info.size());
        }
        QCOMPARE(left, filesLeft);
    }
};

QTEST_GUILESS_MAIN(TestSelfSignedBuilder)
#include "TestSelfSignedBuilder.moc"
