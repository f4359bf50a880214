/*
 * Builds a small certificate authority in a temporary folder by running openssl, then uses it to
 * sign certificates that differ in host names and validity dates. The authority's files and its
 * own certificate must exist before the first signing. The commands use file names relative to
 * that folder, and Pair later turns a name into full paths.
 */
#include "tests/server/TestCertificates.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace Tesselle::GameServer::Testing {

namespace {
constexpr const char* NewKey = "-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
}

// m_CaFile is built from m_Folder, which works because the folder is declared first in the class.
TestCertificates::TestCertificates() : m_CaFile((m_Folder.Path() / "ca.pem").string()) {
    // `openssl ca` (not `x509 -req`) so that a certificate can be given any validity dates.
    std::ofstream(m_Folder.Path() / "ca.cnf") << "[ca]\ndefault_ca = test\n[test]\ndatabase = index.txt\n"
                                                 "new_certs_dir = .\nserial = serial\ndefault_md = sha256\n"
                                                 "policy = any\n[any]\ncommonName = supplied\n";
    // `openssl ca` expects its database file to exist, even when it is still empty.
    std::ofstream(m_Folder.Path() / "index.txt");
    std::ofstream(m_Folder.Path() / "serial") << "01\n";
    Run(std::string("openssl req -x509 ") + NewKey +
        " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Test CA'");
    SignedByCa("loopback", "DNS:localhost,IP:127.0.0.1", "-days 2");
    SignedByCa("other-host", "DNS:other.example", "-days 2");
    // Explicit dates replace -days here, to give a period that is already over.
    SignedByCa("expired", "DNS:localhost,IP:127.0.0.1",
               "-startdate 20200101000000Z -enddate 20200102000000Z");
    Run(std::string("openssl req -x509 ") + NewKey +
        " -keyout self-signed.key -out self-signed.pem -days 2 -subj /CN=localhost "
        "-addext subjectAltName=DNS:localhost,IP:127.0.0.1");
}

void TestCertificates::SignedByCa(const std::string& name, const std::string& altNames,
                                  const std::string& validity) const {
    // The alternative names go in through an extension file at signing; the request itself carries
    // only the common name.
    std::ofstream(m_Folder.Path() / (name + ".ext")) << "subjectAltName=" << altNames << "\n";
    Run(std::string("openssl req ") + NewKey + " -keyout " + name + ".key -out " + name +
        ".csr -subj /CN=" + name);
    // -batch keeps openssl from waiting for a confirmation.
    Run("openssl ca -batch -notext -config ca.cnf -cert ca.pem -keyfile ca.key -in " + name + ".csr -out " +
        name + ".pem -extfile " + name + ".ext " + validity);
}

void TestCertificates::Run(const std::string& command) const {
    // The cd takes effect in the child shell only, so the test program keeps its own working
    // directory.
    const std::string inFolder = "cd '" + m_Folder.Path().string() + "' && " + command + " >openssl.log 2>&1";
    if (std::system(inFolder.c_str()) != 0) {
        throw std::runtime_error("openssl failed: " + command);
    }
}

CertificateFiles TestCertificates::Pair(const std::string& name) const {
    return {(m_Folder.Path() / (name + ".pem")).string(), (m_Folder.Path() / (name + ".key")).string()};
}

} // namespace Tesselle::GameServer::Testing
