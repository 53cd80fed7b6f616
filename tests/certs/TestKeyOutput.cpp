#include "certs/key_output.h"
#include "certs/self_signed_builder.h"
#include "support/OpenSslReader.h"
#include "support/Testing.h"

#include <QFileInfo>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

#if defined(__linux__) && defined(__x86_64__)
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#define ZORVANE_TEST_SECCOMP 1
#endif

namespace {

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

class TestKeyOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void access_data()
    {
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<unsigned>("expectedMode");
        QTest::newRow("new secret") << int(FileAccess::OwnerOnly) << false << 0600u;
        QTest::newRow("existing secret: truncated, restricted")
            << int(FileAccess::OwnerOnly) << true << 0600u;
        QTest::newRow("public, as the umask leaves it")
            << int(FileAccess::Shared) << false << 0644u;
    }

    void access()
    {
        QFETCH(int, access);
        QFETCH(bool, existing);
        QFETCH(unsigned, expectedMode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out"));
        if (existing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write(QByteArray(100, 'x')) == 100);
            QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        }
        const mode_t oldMask = umask(022);
        {
            const BioPtr file = OpenOutputBio(path.toStdString(), FileAccess(access));
            QVERIFY(file);
            // Restricted before anything is written.
            QCOMPARE(fileMode(path), std::optional<unsigned>(expectedMode));
            QCOMPARE(QFileInfo(path).size(), 0);
        }
        umask(oldMask);
    }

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

    // Only a regular file receives a secret. Whatever else sits at the path is
    // refused as a failed open, at once and before a byte is written.
    void secretsGoIntoRegularFilesOnly_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason"); // empty: accepted
        // clang-format off
        QTest::newRow("pipe without a reader") << u"fifo"_s << u"no such file"_s;
        QTest::newRow("pipe with a reader") << u"fifo+reader"_s << u"system lib"_s;
        QTest::newRow("device") << u"device"_s << u"system lib"_s;
        QTest::newRow("another user's link") << u"foreign link"_s << u"system lib"_s;
        QTest::newRow("another user's file") << u"foreign file"_s << u"system lib"_s;
        QTest::newRow("the user's own link to a file") << u"own link"_s << QString();
        QTest::newRow("the user's own link to a pipe") << u"own link to fifo"_s << u"no such file"_s;
        // clang-format on
    }

    void secretsGoIntoRegularFilesOnly()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Readable by others, so that a refused target shows whether it was
        // restricted all the same.
        const QByteArray fifo = dir.filePath(u"fifo"_s).toUtf8();
        QVERIFY(mkfifo(fifo.constData(), 0644) == 0 && chmod(fifo.constData(), 0644) == 0);
        const QByteArray file = dir.filePath(u"file"_s).toUtf8();
        QFile(QString::fromUtf8(file)).open(QIODevice::WriteOnly);
        QByteArray path = dir.filePath(u"out.key"_s).toUtf8();

        int reader = -1;
        if (target.startsWith(u"fifo"_s)) {
            path = fifo;
            if (target.endsWith(u"reader"_s)) {
                reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
            }
        } else if (target == u"device"_s) {
            // A null device of the test's own, so that nothing done to it
            // reaches the system's; the system's would be refused as not the
            // user's own, and prove nothing of the kind of file.
            path = dir.filePath(u"null"_s).toUtf8();
            if (mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
                chmod(path.constData(), 0666) != 0) {
                QSKIP("needs root to make a device");
            }
        } else if (target == u"foreign file"_s) {
            path = file;
            if (chown(path.constData(), 65534, 65534) != 0) {
                QSKIP("needs root to give a file to another user");
            }
        } else {
            QCOMPARE(symlink(target.endsWith(u"fifo"_s) ? fifo.constData() : file.constData(),
                             path.constData()),
                     0);
            if (target == u"foreign link"_s) {
                // Planted by somebody else: only root can make that here.
                if (lchown(path.constData(), 65534, 65534) != 0) {
                    QSKIP("needs root to give a link to another user");
                }
            }
        }

        const std::optional<unsigned> modeBefore = fileMode(QString::fromUtf8(path));
        auto opening = std::async(std::launch::async, [&] {
            return raised([&] {
                const BioPtr bio = OpenOutputBio(path.toStdString(), FileAccess::OwnerOnly);
                write_private_key(bio.get(), generate_rsa_key(512).get(), nullptr, {});
            });
        });
        if (opening.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            const int unblock = open(fifo.constData(), O_RDONLY | O_NONBLOCK); // let it finish
            opening.wait();
            close(unblock);
            QFAIL("blocked on the pipe");
        }
        const std::error_code ec = opening.get();
        if (reason.isEmpty()) {
            QCOMPARE(ec.value(), 0);
            QVERIFY(readFile(QString::fromUtf8(file)).startsWith("-----BEGIN PRIVATE KEY-----"));
        } else {
            QCOMPARE(failureText(ec), u"[ssl:%1] %2"_s.arg(ec.value()).arg(reason));
            QCOMPARE(QFileInfo(QString::fromUtf8(file)).size(), 0);
            QCOMPARE(fileMode(QString::fromUtf8(path)), modeBefore); // not even restricted
        }
        if (reader >= 0) {
            char byte = 0;
            QCOMPARE(read(reader, &byte, 1), ssize_t(0)); // nothing came through
            close(reader);
        }
    }

    // Bytes lost on the way to the disk are a failed write, never a success
    // with an empty or cut file.
    void lostWritesFail_data()
    {
        QTest::addColumn<bool>("bundle");
        QTest::addColumn<QString>("certPath");
        QTest::addColumn<int>("sizeLimit");
        QTest::addColumn<QString>("reason");
        // clang-format off
        QTest::newRow("key beyond the size limit") << false << QString() << 1500 << u"system lib"_s;
        QTest::newRow("certificate on a full disk") << false << u"/dev/full"_s << 0 << u"system lib"_s;
        QTest::newRow("bundle beyond the size limit") << true << QString() << 1000 << u"system lib"_s;
        // clang-format on
    }

    void lostWritesFail()
    {
        QFETCH(bool, bundle);
        QFETCH(QString, certPath);
        QFETCH(int, sizeLimit);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        SelfSignedSettings settings;
        settings.commonName = "host.example";
        settings.format = bundle ? OutputFormat::Pkcs12 : OutputFormat::Pem;
        settings.certPath =
            certPath.isEmpty() ? dir.filePath(u"c.crt"_s).toStdString() : certPath.toStdString();
        settings.keyPath = dir.filePath(u"c.key"_s).toStdString();

        rlimit old = {};
        getrlimit(RLIMIT_FSIZE, &old);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (sizeLimit > 0) {
            rlimit limited = old;
            limited.rlim_cur = rlim_t(sizeLimit);
            setrlimit(RLIMIT_FSIZE, &limited);
        }
        const std::error_code ec = generate_self_signed(settings);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        QCOMPARE(failureText(ec), u"[ssl:%1] %2"_s.arg(ec.value()).arg(reason));
        // Nothing is deleted: what reached the disk stays.
        if (!bundle) {
            QVERIFY(QFile::exists(QString::fromStdString(settings.keyPath)));
        }
    }
};

QTEST_GUILESS_MAIN(TestKeyOutput)
#include "TestKeyOutput.moc"
