#include "certs/key_output.h"
#include "certs/output_paths.h"
#include "certs/request_builder.h"
#include "certs/self_signed_builder.h"
#include "certs/ssl_error_category.h"
#include "certs/subject_and_extensions.h"
#include "support/OpenSslReader.h"
#include "support/Testing.h"

#include <QDateTime>
#include <QFileInfo>

#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#else
// clang-format off
#include <windows.h> // first
#include <aclapi.h>
#include <sddl.h>
// clang-format on
#endif

#if defined(__linux__) && defined(__x86_64__)
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#define ZORVANE_TEST_SECCOMP 1
#endif

namespace {

SelfSignedSettings selfSignedIn(const QTemporaryDir& dir)
{
    SelfSignedSettings settings;
    settings.commonName = "host.example";
    settings.keySize = 512;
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
using S = SelfSignedSettings;
using R = RequestSettings;
using D = const QTemporaryDir;
Run selfSigned(std::function<void(S&, D&)> change)
{
    return [change](D& dir) {
        S settings = selfSignedIn(dir);
        change(settings, dir);
        return generate_self_signed(settings);
    };
}
template <class Work>
std::error_code raised(Work work)
{
    try {
        work();
    } catch (const std::error_code& ec) {
        return ec;
    }
    return {};
}

#ifdef Q_OS_UNIX
Run request(std::function<void(R&, D&)> change)
{
    return [change](D& dir) {
        R settings = requestIn(dir);
        change(settings, dir);
        return generate_request(settings);
    };
}

// The work with every file limited to the size (0: no limit), as a full disk
// would cut it.
std::error_code withSizeLimit(rlim_t size, const std::function<std::error_code()>& work)
{
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{size > 0 ? size : before.rlim_cur, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::error_code ec = work();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    return ec;
}

// Who may read a file: its permission bits, a secret's for its owner alone.
constexpr auto whoMayRead = fileMode;
const auto ownerOnly = [] {
    return std::optional<unsigned>(0600);
};
#else
// Who may open a file: "protected" where its access list takes nothing from
// its folder, then the user of each entry, allowed (+) or denied (-).
QStringList whoMayRead(const QString& path)
{
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // A pipe's list is read by connecting to it.
    if (path.startsWith(u"\\\\.\\pipe\\"_s) ||
        GetNamedSecurityInfoW(path.toStdWString().c_str(), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION, nullptr, nullptr, &list, nullptr,
                              &descriptor) != ERROR_SUCCESS) {
        return {};
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    QStringList entries{(control & SE_DACL_PROTECTED) != 0 ? u"protected"_s : u"inherits"_s};
    for (DWORD i = 0; list != nullptr && i < list->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* entry = nullptr; // a denying one is laid out alike
        wchar_t* user = nullptr;
        GetAce(list, i, reinterpret_cast<void**>(&entry));
        ConvertSidToStringSidW(&entry->SidStart, &user);
        entries << (entry->Header.AceType == ACCESS_ALLOWED_ACE_TYPE ? u'+' : u'-') +
                       QString::fromWCharArray(user);
        LocalFree(user);
    }
    LocalFree(descriptor);
    return entries;
}

// A secret's list allows its user alone and takes nothing from the folder.
// Wine makes a list from the file's Unix mode instead, always allowing Local
// System and flagging nothing: there it shows that nobody else may read.
QStringList ownerOnly()
{
    alignas(TOKEN_USER) char token[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    GetTokenInformation(GetCurrentProcessToken(), TokenUser, token, sizeof(token), &size);
    wchar_t* user = nullptr;
    ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(token)->User.Sid, &user);
    const QString self = u'+' + QString::fromWCharArray(user);
    LocalFree(user);
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr) {
        return {u"inherits"_s, u"+S-1-5-18"_s, self};
    }
    return {u"protected"_s, self};
}
#endif

#ifdef ZORVANE_TEST_SECCOMP
// Runs the work on a thread of its own on which every change of permission
// bits is refused, so that a file keeps the mode it was created with: a file
// made readable by others and restricted a moment later stays readable.
template <class Work>
std::error_code withoutChmod(Work work)
{
    std::error_code result;
    bool filtered = false;
    std::thread([&] {
        // clang-format off
        sock_filter program[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmod, 3, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmodat, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_chmod, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        };
        // clang-format on
        sock_fprog filter = {static_cast<unsigned short>(std::size(program)), program};
        filtered = prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                   prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
        if (filtered) {
            result = raised(work);
        }
    }).join();
    if (!filtered) {
        qFatal("no seccomp filter");
    }
    return result;
}
#endif

} // namespace

// The certificate engine without a window: what it makes of its inputs, the
// files it writes read back by OpenSSL, how its secrets reach the disk, and
// how it words OpenSSL's errors.
class TestCerts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // OpenSSL's codes in eight hex digits; a system error, for which OpenSSL
    // keeps no reason text, by the system's words.
    void wording()
    {
        const auto text = [](int value, const std::error_category& category) {
            return QString::fromStdString(error_code_text(std::error_code(value, category)));
        };
        QCOMPARE(text(int(0x80000002u), ssl_category()), u"[ssl:0x80000002] ssl error"_s);
        QCOMPARE(text(-1, std::system_category()),
                 u"[system:0xffffffff] "_s +
                     QString::fromStdString(std::system_category().message(-1)));
    }

    void altNames_data()
    {
        QTest::addColumn<QByteArray>("altNames");
        QTest::addColumn<QString>("commonName");
        QTest::addColumn<QByteArrayList>("expected");
        const QString cn = u"host.example"_s;
        // clang-format off
        QTest::newRow("host, IPv4, IPv6 as typed") << QByteArray("a.example\r10.0.0.1\r2001:0DB8::1") << cn
            << QByteArrayList{"DNS:a.example", "IP:10.0.0.1", "IP:2001:0DB8::1"};
        QTest::newRow("CR runs are one separator, LF stays") << QByteArray("\r\ra\r\r\rb\nc\r") << cn
            << QByteArrayList{"DNS:a", "DNS:b\nc"};
        QTest::newRow("common name dropped, other case and duplicates kept")
            << QByteArray("host.example\rHOST.example\ra\ra") << cn
            << QByteArrayList{"DNS:HOST.example", "DNS:a", "DNS:a"};
        QTest::newRow("near addresses are names") << QByteArray("1.2.3\r256.1.1.1\r::1%lo") << cn
            << QByteArrayList{"DNS:1.2.3", "DNS:256.1.1.1", "DNS:::1%lo"};
        // Each byte is widened on its own with sign extension: é (C3 A9) turns
        // into U+FFC3 U+FFA9, which is what goes out, and never equals the
        // common name.
        QTest::newRow("non-ASCII bytes widened") << QByteArray("caf\xC3\xA9") << u"caf\u00E9"_s
            << QByteArrayList{"DNS:caf\xEF\xBF\x83\xEF\xBE\xA9"};
        // clang-format on
    }

    void altNames()
    {
        QFETCH(QByteArray, altNames);
        QFETCH(QString, commonName);
        QFETCH(QByteArrayList, expected);
        QByteArrayList values;
        for (const std::string& value :
             alt_name_values(altNames.toStdString(), commonName.toStdU16String())) {
            values << QByteArray::fromStdString(value);
        }
        QCOMPARE(values, expected);
    }

    // A typed name that points at a configuration section is refused with
    // OpenSSL's reason, as any refused name is, before a file is begun.
    void nameThatPointsAtASection()
    {
        const QTemporaryDir dir;
        const std::error_code ec = selfSigned([](S& s, D&) { s.commonName = "x,dirName:a"; })(dir);
        QCOMPARE(QString::fromStdString(error_code_text(ec)),
                 u"[ssl:%1] dirname error"_s.arg(ec.value()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // A name without an extension gets the default one; the key is named
    // after the main file without its last extension. Dots in folders and a
    // name's leading dot are not extensions.
    void outputPaths()
    {
        using Paths = std::array<std::string, 3>; // picked, main file, key
        for (const auto& [picked, main, key] :
             {Paths{"/a.b/name", "/a.b/name.crt", "/a.b/name.key"},
              Paths{"/d/name.tar.gz", "/d/name.tar.gz", "/d/name.tar.key"},
              Paths{"/d/.hidden", "/d/.hidden.crt", "/d/.hidden.key"}}) {
            QCOMPARE(with_default_extension(picked, ".crt"), main);
            QCOMPARE(key_path_for(main), key);
        }
    }

    void selfSignedOutputs_data()
    {
        QTest::addColumn<bool>("bundle");
        QTest::addColumn<bool>("forDigitalSigning");
        QTest::addColumn<QString>("commonName");
        QTest::addColumn<QByteArray>("passphrase");
        QTest::addColumn<int>("days");
        QTest::addColumn<qint64>("seconds"); // of validity: days * 86400, in a 32-bit field
        const QByteArray nonAscii("p\xC3\xA4ss\xE2\x82\xAC");
        // clang-format off
        QTest::newRow("PEM, server, plain key") << false << false << u"host.example"_s << QByteArray() << 365 << 31536000LL;
        QTest::newRow("PEM, signing, non-ASCII name and pass phrase") << false << true << u"Zoë Ørsted"_s << nonAscii << -5 << -432000LL;
        QTest::newRow("bundle, non-ASCII pass phrase") << true << false << u"b.example"_s << nonAscii << 24856 << -2147408896LL; // wrapped to the past
        QTest::newRow("bundle, empty pass phrase") << true << true << u"b.example"_s << QByteArray() << 365 << 31536000LL;
        // clang-format on
    }

    void selfSignedOutputs()
    {
        QFETCH(bool, bundle);
        QFETCH(bool, forDigitalSigning);
        QFETCH(QString, commonName);
        QFETCH(QByteArray, passphrase);
        QFETCH(int, days);
        QFETCH(qint64, seconds);
        const QTemporaryDir dir;
        SelfSignedSettings settings = selfSignedIn(dir);
        settings.validDays = days;
        settings.format = bundle ? OutputFormat::Pkcs12 : OutputFormat::Pem;
        settings.forDigitalSigning = forDigitalSigning;
        settings.commonName = commonName.toStdString();
        settings.keySize = 1024;
        settings.passphrase = passphrase.toStdString();
        time_t before = QDateTime::currentSecsSinceEpoch() - 1;
        QCOMPARE(generate_self_signed(settings).value(), 0);

        const QString certPath = QString::fromStdString(settings.certPath);
        const QString keyPath = QString::fromStdString(settings.keyPath);
        auto [key, certificate] =
            bundle ? openBundle(certPath, passphrase)
                   : std::pair(readPrivateKey(keyPath, passphrase), readCertificate(certPath));
        QVERIFY(key && certificate);
        X509* cert = certificate.get();
        // Extensions are allowed in version 3 alone; other TLS stacks refuse anything else.
        QCOMPARE(X509_get_version(cert), long{X509_VERSION_3});
        QCOMPARE(ASN1_INTEGER_get(X509_get0_serialNumber(cert)), 1L);
        const QStringList subject{u"CN="_s + commonName};
        QCOMPARE(nameEntries(X509_get_subject_name(cert)), subject);
        QCOMPARE(nameEntries(X509_get_issuer_name(cert)), subject);
        // Exactly one extension: no basic constraints, no key identifiers.
        QCOMPARE(certificateExtensions(cert),
                 QStringList{forDigitalSigning
                                 ? u"X509v3 Key Usage: Digital Signature"_s
                                 : u"X509v3 Subject Alternative Name: DNS:"_s + commonName});
        QCOMPARE(validitySeconds(cert), seconds);
        QCOMPARE(X509_cmp_time(X509_get0_notBefore(cert), &before), 1); // not before it was made
        QCOMPARE(X509_get_signature_nid(cert), NID_sha256WithRSAEncryption);
        QCOMPARE(EVP_PKEY_eq(key.get(), X509_get0_pubkey(cert)), 1);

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
        } else if (encrypted) {
            QVERIFY(!readPrivateKey(keyPath, passphrase + "wrong"));
            const CommandResult parsed = runOpenSsl({u"asn1parse"_s, u"-in"_s, keyPath});
            QVERIFY2(parsed.output.contains(u"aes-256-cbc"_s), qPrintable(parsed.output));
        } else {
            QVERIFY(readFile(keyPath).startsWith("-----BEGIN PRIVATE KEY-----"));
        }
    }

    // A server request with every field, and a signing request, which leaves
    // out the alternative names.
    void requests_data()
    {
        QTest::addColumn<bool>("forDigitalSigning");
        QTest::addColumn<QStringList>("extensions");
        const QString san = u"X509v3 Subject Alternative Name: "_s;
        // One extension per name, in the order of the text; no merging.
        QTest::newRow("server") << false
                                << QStringList{san + u"DNS:www.example"_s,
                                               san + u"DNS:api.example"_s,
                                               san + u"IP Address:0:0:0:0:0:0:0:1"_s};
        QTest::newRow("signing") << true << QStringList{u"X509v3 Key Usage: Digital Signature"_s};
    }

    void requests()
    {
        QFETCH(bool, forDigitalSigning);
        QFETCH(QStringList, extensions);
        QTemporaryDir dir;
        RequestSettings settings = requestIn(dir);
        settings.forDigitalSigning = forDigitalSigning;
        settings.organization = "Örnek A.Ş.";
        settings.organizationalUnit = "Ops";
        settings.location = "Zürich";
        settings.state = "ZH";
        settings.countryCode = "CH";
        settings.altNames = "api.example\r::1";
        settings.passphrase = "correct horse";
        QCOMPARE(generate_request(settings).value(), 0);

        const X509ReqPtr request = readRequest(QString::fromStdString(settings.requestPath));
        QVERIFY(request);
        QCOMPARE(nameEntries(X509_REQ_get_subject_name(request.get())),
                 (QStringList{u"CN=www.example"_s, u"O=Örnek A.Ş."_s, u"OU=Ops"_s, u"L=Zürich"_s,
                              u"ST=ZH"_s, u"C=CH"_s}));
        QCOMPARE(requestExtensions(request.get()), extensions);
        EVP_PKEY* publicKey = X509_REQ_get0_pubkey(request.get());
        QCOMPARE(EVP_PKEY_get_bits(publicKey), 4096);
        QCOMPARE(X509_REQ_get_signature_nid(request.get()), NID_sha256WithRSAEncryption);
        const EvpPkeyPtr key =
            readPrivateKey(QString::fromStdString(settings.keyPath), "correct horse");
        QVERIFY(key && EVP_PKEY_eq(key.get(), publicKey) == 1);
    }

#ifdef Q_OS_UNIX
    // Bytes lost on the way to the disk are a failed write, never a success
    // with an empty or cut file. The certificate or request is written before
    // its key, so where the key's write fails the main file is whole; nothing
    // is deleted.
    void lostWritesFail_data()
    {
        QTest::addColumn<Run>("run");
        QTest::addColumn<int>("sizeLimit");
        QTest::addColumn<QString>("whole"); ///< the file that must be whole, if any
        // clang-format off
        QTest::newRow("certificate's key") << selfSigned([](S& s, D&) { s.keySize = 4096; }) << 2400 << u"f.crt"_s;
        QTest::newRow("request's key") << request([](R&, D&) {}) << 2400 << u"r.csr"_s;
        QTest::newRow("bundle") << selfSigned([](S& s, D&) { s.format = OutputFormat::Pkcs12; s.keySize = 2048; }) << 1000 << QString();
        QTest::newRow("certificate on a full disk") << selfSigned([](S& s, D&) { s.certPath = "/dev/full"; })
            << 0 << u"f.key"_s;
        // clang-format on
    }

    void lostWritesFail()
    {
        QFETCH(Run, run);
        QFETCH(int, sizeLimit);
        QFETCH(QString, whole);
        const QTemporaryDir dir;
        const std::error_code ec = withSizeLimit(rlim_t(sizeLimit), [&] { return run(dir); });
        QCOMPARE(QString::fromStdString(error_code_text(ec)),
                 u"[ssl:%1] system lib"_s.arg(ec.value()));
        const QString path = dir.filePath(whole);
        if (whole.endsWith(u".crt"_s)) {
            QVERIFY(readCertificate(path));
        } else if (whole.endsWith(u".csr"_s)) {
            QVERIFY(readRequest(path));
        } else if (!whole.isEmpty()) {
            QVERIFY(QFile::exists(path));
        }
    }
#endif

#ifdef ZORVANE_TEST_SECCOMP
    // A secret is owner-only from the instant its file exists. With chmod
    // refused (as on FAT), the user's own file is written whether it is new or
    // there already, as a second run onto the same names finds it.
    void secretIsBornOwnerOnly_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("existing file, on a file system without permission bits") << true;
    }

    void secretIsBornOwnerOnly()
    {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"secret.key"_s);
        if (existing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old", 3) == 3);
            QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        const mode_t oldMask = umask(0);
        const std::error_code ec = withoutChmod([&] {
            const BioPtr file = OpenOutputBio(path.toStdString(), FileAccess::OwnerOnly);
            commit_output(file.get(), BIO_puts(file.get(), "new"));
        });
        umask(oldMask);
        QCOMPARE(ec.value(), 0);
        QCOMPARE(fileMode(path), std::optional<unsigned>(0600));
        QCOMPARE(readFile(path), QByteArray("new"));
    }
#endif

    // Only a regular file of the user's own receives a secret, emptied and
    // restricted first (on Windows, given the list that a new one is born
    // with). Whatever else sits at the path is refused as a failed open, at
    // once and before a byte is written.
    void secretsGoIntoRegularFilesOnly_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason"); // empty: accepted
        // clang-format off
#ifdef Q_OS_UNIX
        QTest::newRow("pipe without a reader") << u"fifo"_s << u"no such file"_s;
        QTest::newRow("pipe with a reader") << u"fifo+reader"_s << u"system lib"_s;
        QTest::newRow("another user's link") << u"foreign link"_s << u"system lib"_s;
        QTest::newRow("another user's file") << u"foreign file"_s << u"system lib"_s;
        QTest::newRow("the user's own link to a file") << u"own link"_s << QString();
#else
        QTest::newRow("a new file") << u"new"_s << QString();
        QTest::newRow("a folder") << u"folder"_s << u"system lib"_s;
        QTest::newRow("the NUL device") << u"\\\\.\\NUL"_s << u"system lib"_s;
        QTest::newRow("a pipe with a server") << u"\\\\.\\pipe\\zorvane-test"_s << u"system lib"_s;
#endif
        QTest::newRow("the user's own file") << u"file"_s << QString();
        // clang-format on
    }

    void secretsGoIntoRegularFilesOnly()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir dir;
#ifdef Q_OS_WIN
        // A folder that hands everybody access to what it holds, as shared ones do.
        PSECURITY_DESCRIPTOR everybody = nullptr;
        QVERIFY(ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:(A;OICI;FA;;;WD)", SDDL_REVISION_1, &everybody, nullptr));
        QVERIFY(SetFileSecurityW(dir.path().toStdWString().c_str(), DACL_SECURITY_INFORMATION,
                                 everybody));
        LocalFree(everybody);
#endif
        // Readable by others, so that a refused target shows whether it was
        // restricted all the same.
        const QString file = dir.filePath(u"file"_s);
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(QByteArray(4000, '*')) == 4000);
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        old.close();
        QVERIFY(whoMayRead(file) != ownerOnly());
        // Windows devices and pipes are named from the root.
        QString path = target.endsWith(u"file"_s) ? file
                       : target.startsWith(u'\\') ? target
                                                  : dir.filePath(u"out.key"_s);
#ifdef Q_OS_UNIX
        const QByteArray fifo = QFile::encodeName(dir.filePath(u"fifo"_s));
        QVERIFY(mkfifo(fifo.constData(), 0644) == 0 && chmod(fifo.constData(), 0644) == 0);
        int reader = -1;
        if (target.startsWith(u"fifo"_s)) {
            path = QFile::decodeName(fifo);
            if (target.endsWith(u"reader"_s)) {
                reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
            }
        } else if (target == u"foreign file"_s &&
                   chown(QFile::encodeName(file).constData(), 65534, 65534) != 0) {
            QSKIP("needs root to give a file to another user");
        } else if (target.endsWith(u"link"_s)) {
            const QByteArray link = QFile::encodeName(path);
            QCOMPARE(symlink(QFile::encodeName(file).constData(), link.constData()), 0);
            // Planted by somebody else: only root can make that here.
            if (target == u"foreign link"_s && lchown(link.constData(), 65534, 65534) != 0) {
                QSKIP("needs root to give a link to another user");
            }
        }
#else
        const HANDLE pipe = target.contains(u"pipe"_s)
                                ? CreateNamedPipeW(path.toStdWString().c_str(), PIPE_ACCESS_INBOUND,
                                                   PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr)
                                : INVALID_HANDLE_VALUE;
        QVERIFY(target != u"folder"_s || QDir(dir.path()).mkdir(u"out.key"_s));
#endif

        const auto before = whoMayRead(path);
        // Blocking on a pipe is a hang, which the suite's time limit ends.
        const std::error_code ec = raised([&] {
            const BioPtr bio = OpenOutputBio(path.toStdString(), FileAccess::OwnerOnly);
            write_private_key(bio.get(), generate_rsa_key(512).get(), nullptr, {});
        });
        if (reason.isEmpty()) {
            QCOMPARE(ec.value(), 0);
            const QByteArray key = readFile(path); // through the user's own link too
            QVERIFY(key.startsWith("-----BEGIN PRIVATE KEY-----") && !key.contains('*'));
            QCOMPARE(whoMayRead(path), ownerOnly());
        } else {
            QCOMPARE(QString::fromStdString(error_code_text(ec)),
                     u"[ssl:%1] %2"_s.arg(ec.value()).arg(reason));
            QCOMPARE(QFileInfo(file).size(), 4000);
            QCOMPARE(whoMayRead(path), before); // not even restricted
        }
#ifdef Q_OS_UNIX
        if (reader >= 0) {
            char byte = 0;
            QCOMPARE(read(reader, &byte, 1), ssize_t(0)); // nothing came through
            close(reader);
        }
#else
        if (pipe != INVALID_HANDLE_VALUE) {
            DWORD waiting = 0;
            PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr);
            CloseHandle(pipe);
            QCOMPARE(waiting, DWORD(0)); // nothing came through
        }
#endif
    }
};

QTEST_GUILESS_MAIN(TestCerts)
#include "TestCerts.moc"
