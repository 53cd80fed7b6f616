#include "certs/request_builder.h"
#include "certs/self_signed_builder.h"
#include "support/OpenSslReader.h"
#include "support/Testing.h"

#include <QDateTime>

#include <csignal>
#include <sys/resource.h>

namespace {

SelfSignedSettings selfSignedIn(const QTemporaryDir& dir, OutputFormat format = OutputFormat::Pem)
{
    SelfSignedSettings settings;
    settings.commonName = "host.example";
    settings.keySize = 512;
    settings.format = format;
    settings.certPath = dir.filePath(u"f.crt"_s).toStdString();
    settings.keyPath = dir.filePath(u"f.key"_s).toStdString();
    return settings;
}

RequestSettings requestIn(const QTemporaryDir& dir)
{
    RequestSettings settings;
    settings.commonName = "www.example";
    settings.commonNameWide = u"www.example";
    settings.requestPath = dir.filePath(u"r.csr"_s).toStdString();
    settings.keyPath = dir.filePath(u"r.key"_s).toStdString();
    return settings;
}

// A generation with one setting changed, in a folder of its own.
using Run = std::function<std::error_code(const QTemporaryDir&)>;
Run selfSigned(std::function<void(SelfSignedSettings&, const QTemporaryDir&)> change)
{
    return [change](const QTemporaryDir& dir) {
        SelfSignedSettings settings = selfSignedIn(dir);
        change(settings, dir);
        return generate_self_signed(settings);
    };
}
Run request(std::function<void(RequestSettings&, const QTemporaryDir&)> change)
{
    return [change](const QTemporaryDir& dir) {
        RequestSettings settings = requestIn(dir);
        change(settings, dir);
        return generate_request(settings);
    };
}

std::string missing(const QTemporaryDir& dir, const char* name)
{
    return dir.filePath(u"missing/"_s + QLatin1StringView(name)).toStdString();
}

} // namespace

// Both builders' files, read back by OpenSSL field by field.
class TestBuilders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selfSignedOutputs_data()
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

    void selfSignedOutputs()
    {
        QFETCH(bool, bundle);
        QFETCH(bool, forDigitalSigning);
        QFETCH(QString, commonName);
        QFETCH(int, keySize);
        QFETCH(QByteArray, passphrase);
        const QTemporaryDir dir;
        SelfSignedSettings settings =
            selfSignedIn(dir, bundle ? OutputFormat::Pkcs12 : OutputFormat::Pem);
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
        X509* cert = certificate.get();
        QCOMPARE(ASN1_INTEGER_get(X509_get0_serialNumber(cert)), 1L);
        const QStringList subject{u"CN="_s + commonName};
        QCOMPARE(nameEntries(X509_get_subject_name(cert)), subject);
        QCOMPARE(nameEntries(X509_get_issuer_name(cert)), subject);
        // Exactly one extension: no basic constraints, no key identifiers.
        QCOMPARE(certificateExtensions(cert),
                 QStringList{forDigitalSigning
                                 ? u"X509v3 Key Usage: Digital Signature"_s
                                 : u"X509v3 Subject Alternative Name: DNS:"_s + commonName});
        QCOMPARE(validitySeconds(cert), 365 * 86400);
        QCOMPARE(X509_cmp_time(X509_get0_notBefore(cert), &before), 1);
        QCOMPARE(X509_cmp_time(X509_get0_notBefore(cert), &after), -1);
        // The version is never set, and OpenSSL 3.0's signing leaves it at v1.
        QCOMPARE(X509_get_version(cert), long(X509_VERSION_1));
        EVP_PKEY* publicKey = X509_get0_pubkey(cert);
        QCOMPARE(EVP_PKEY_get_bits(publicKey), keySize);
        QCOMPARE(X509_verify(cert, publicKey), 1);
        QCOMPARE(X509_get_signature_nid(cert), NID_sha256WithRSAEncryption);
        QCOMPARE(EVP_PKEY_eq(key.get(), publicKey), 1);

        const bool encrypted = !passphrase.isEmpty();
        if (bundle) {
            QVERIFY(!QFile::exists(keyPath));
            // The certificate is never encrypted; the key only under a pass phrase.
            const CommandResult info = runOpenSsl({u"pkcs12"_s, u"-in"_s, certPath, u"-info"_s,
                                                   u"-noout"_s, u"-passin"_s, u"stdin"_s},
                                                  passphrase + '\n');
            QVERIFY2(info.exitCode == 0, qPrintable(info.output));
            QVERIFY(!info.output.contains(u"PKCS7 Encrypted data"_s));
            QVERIFY(info.output.contains(encrypted ? u"Shrouded Keybag"_s : u"\nKey bag"_s));
            QVERIFY(!encrypted || !openBundle(certPath, passphrase + "x").first);
            return;
        }
        QVERIFY(readFile(keyPath).startsWith(encrypted ? "-----BEGIN ENCRYPTED PRIVATE KEY-----"
                                                       : "-----BEGIN PRIVATE KEY-----"));
        if (encrypted) {
            QVERIFY(!readPrivateKey(keyPath, passphrase + "wrong"));
            const CommandResult parsed = runOpenSsl({u"asn1parse"_s, u"-in"_s, keyPath});
            QVERIFY2(parsed.output.contains(u"aes-256-cbc"_s), qPrintable(parsed.output));
        }
    }

    // The offset as a 32-bit field holds it: days * 86400, wrapped.
    void validity_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("zero: not-after equals not-before") << 0 << 0LL;
        QTest::newRow("negative: not-after before not-before") << -5 << -432000LL;
        QTest::newRow("last day before the wrap") << 24855 << 2147472000LL;
        QTest::newRow("wraps to the past") << 24856 << -2147408896LL;
        QTest::newRow("negative wrap to the future") << -24856 << 2147408896LL;
    }

    void validity()
    {
        QFETCH(int, days);
        QFETCH(qint64, seconds);
        const QTemporaryDir dir;
        SelfSignedSettings settings = selfSignedIn(dir);
        settings.validDays = days;
        QCOMPARE(generate_self_signed(settings).value(), 0);
        const X509Ptr certificate = readCertificate(QString::fromStdString(settings.certPath));
        QVERIFY(certificate);
        QCOMPARE(validitySeconds(certificate.get()), seconds);
    }

    void serverRequestWithEverything()
    {
        QTemporaryDir dir;
        RequestSettings settings = requestIn(dir);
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
                 (QStringList{u"CN=www.example"_s, u"O=Örnek A.Ş."_s, u"OU=Ops"_s, u"L=Zürich"_s,
                              u"ST=ZH"_s, u"C=CH"_s}));
        // One extension per name, in the order of the text; no merging.
        QStringList names{u"DNS:www.example"_s, u"DNS:api.example"_s, u"IP Address:10.0.0.1"_s,
                          u"IP Address:0:0:0:0:0:0:0:1"_s, u"DNS:WWW.example"_s};
        for (QString& name : names) {
            name.prepend(u"X509v3 Subject Alternative Name: "_s);
        }
        QCOMPARE(requestExtensions(request.get()), names);
        EVP_PKEY* publicKey = X509_REQ_get0_pubkey(request.get());
        QCOMPARE(EVP_PKEY_get_bits(publicKey), 4096);
        QCOMPARE(X509_REQ_verify(request.get(), publicKey), 1);
        QCOMPARE(X509_REQ_get_signature_nid(request.get()), NID_sha256WithRSAEncryption);
        QCOMPARE(X509_REQ_get_version(request.get()), 0L);

        QVERIFY(readFile(keyPath).startsWith("-----BEGIN ENCRYPTED PRIVATE KEY-----"));
        const EvpPkeyPtr key = readPrivateKey(keyPath, "correct horse");
        QVERIFY(key);
        QCOMPARE(EVP_PKEY_eq(key.get(), publicKey), 1);
        QVERIFY(!readFile(requestPath).contains("correct horse"));
    }

    void signingRequestIgnoresAltNames()
    {
        QTemporaryDir dir;
        RequestSettings settings = requestIn(dir);
        settings.forDigitalSigning = true;
        settings.altNames = "api.example\r10.0.0.1";
        QCOMPARE(generate_request(settings).value(), 0);
        const X509ReqPtr request = readRequest(QString::fromStdString(settings.requestPath));
        QVERIFY(request);
        QCOMPARE(nameEntries(X509_REQ_get_subject_name(request.get())),
                 QStringList{u"CN=www.example"_s});
        QCOMPARE(requestExtensions(request.get()),
                 QStringList{u"X509v3 Key Usage: Digital Signature"_s});
        QVERIFY(readFile(QString::fromStdString(settings.keyPath))
                    .startsWith("-----BEGIN PRIVATE KEY-----"));
    }

    // The certificate or request is written before its key: where the key's
    // write fails (here, at a file size limit), the main file is whole.
    void mainFileWrittenBeforeTheKey_data()
    {
        QTest::addColumn<Run>("run");
        QTest::addColumn<QString>("written");
        QTest::newRow("certificate")
            << selfSigned([](SelfSignedSettings& s, const QTemporaryDir&) { s.keySize = 4096; })
            << u"f.crt"_s;
        QTest::newRow("request") << request([](RequestSettings&, const QTemporaryDir&) {})
                                 << u"r.csr"_s;
    }

    void mainFileWrittenBeforeTheKey()
    {
        QFETCH(Run, run);
        QFETCH(QString, written);
        const QTemporaryDir dir;
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        const rlimit limit{2400, before.rlim_max}; // past the main file, short of the key
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const std::error_code ec = run(dir);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
        QCOMPARE(failureText(ec), u"[ssl:%1] system lib"_s.arg(ec.value()));
        const QString path = dir.filePath(written);
        QVERIFY(written.endsWith(u".crt"_s) ? bool(readCertificate(path))
                                            : bool(readRequest(path)));
    }

    // OpenSSL's reason, and what is left in the folder ("name:size").
    void failures_data()
    {
        QTest::addColumn<Run>("run");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("filesLeft");
        using S = SelfSignedSettings;
        using R = RequestSettings;
        using D = const QTemporaryDir;
        // clang-format off
        QTest::newRow("key size refused") << selfSigned([](S& s, D&) { s.keySize = 256; })
            << u"key size too small"_s << QStringList{};
        QTest::newRow("name too long") << selfSigned([](S& s, D&) { s.commonName = std::string(65, 'a'); })
            << u"string too long"_s << QStringList{};
        // Unescaped into "DNS:a,b".
        QTest::newRow("alternative name refused") << selfSigned([](S& s, D&) { s.commonName = "a,b"; })
            << u"missing value"_s << QStringList{};
        // A section lookup without a configuration.
        QTest::newRow("name that points at a section") << selfSigned([](S& s, D&) { s.commonName = "x,dirName:a"; })
            << u"dirname error"_s << QStringList{};
        QTest::newRow("key folder missing") << selfSigned([](S& s, D& d) { s.keyPath = missing(d, "f.key"); })
            << u"no such file"_s << QStringList{};
        QTest::newRow("certificate folder missing") << selfSigned([](S& s, D& d) { s.certPath = missing(d, "f.crt"); })
            << u"no such file"_s << QStringList{u"f.key:0"_s};
        QTest::newRow("certificate folder is a file") << selfSigned([](S& s, D& d) {
                QFile plain(d.filePath(u"plain"_s));
                QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("x", 1) == 1);
                s.certPath = d.filePath(u"plain/f.crt"_s).toStdString();
            }) << u"system lib"_s << QStringList{u"f.key:0"_s, u"plain:1"_s};
        QTest::newRow("bundle folder missing") << selfSigned([](S& s, D& d) {
                s.format = OutputFormat::Pkcs12;
                s.certPath = missing(d, "f.pfx");
            }) << u"no such file"_s << QStringList{};
        QTest::newRow("three-letter country code") << request([](R& r, D&) { r.countryCode = "CHE"; })
            << u"string too long"_s << QStringList{};
        QTest::newRow("request name refused") << request([](R& r, D&) { r.altNames = "good.example\rx,y"; })
            << u"missing value"_s << QStringList{};
        QTest::newRow("request name that points at a section") << request([](R& r, D&) { r.altNames = "b,dirName:q"; })
            << u"dirname error"_s << QStringList{};
        QTest::newRow("request folder missing") << request([](R& r, D& d) { r.requestPath = missing(d, "r.csr"); })
            << u"no such file"_s << QStringList{u"r.key:0"_s};
        // clang-format on
    }

    void failures()
    {
        QFETCH(Run, run);
        QFETCH(QString, reason);
        QFETCH(QStringList, filesLeft);
        const QTemporaryDir dir;
        const std::error_code ec = run(dir);
        QCOMPARE(failureText(ec), u"[ssl:%1] %2"_s.arg(ec.value()).arg(reason));
        QCOMPARE(filesIn(dir.path()), filesLeft);
    }
};

QTEST_GUILESS_MAIN(TestBuilders)
#include "TestBuilders.moc"
