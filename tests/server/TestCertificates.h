#pragma once

#include "tests/server/TempFolder.h"

#include <string>

namespace Tesselle::GameServer::Testing {

// A certificate and its key, as PEM files.
struct CertificateFiles {
    std::string certificate;
    std::string key;
};

// Certificates made for one test run with the openssl command, in a temporary folder: a private
// CA and, for HTTPS on 127.0.0.1, one good certificate and one of each way to be refused.
class TestCertificates {
public:
    // Throws std::runtime_error when the openssl command fails.
    TestCertificates();

    const std::string& CaFile() const { return m_CaFile; }
    // Signed by the CA for 127.0.0.1 and localhost.
    CertificateFiles Loopback() const { return Pair("loopback"); }
    // Signed by the CA for another host name only.
    CertificateFiles OtherHost() const { return Pair("other-host"); }
    // Signed by the CA for 127.0.0.1, valid only for a day in 2020.
    CertificateFiles Expired() const { return Pair("expired"); }
    // For 127.0.0.1, signed by its own key.
    CertificateFiles SelfSigned() const { return Pair("self-signed"); }

private:
    CertificateFiles Pair(const std::string& name) const;
    void Run(const std::string& command) const;
    void SignedByCa(const std::string& name, const std::string& altNames, const std::string& validity) const;

    TempFolder m_Folder;
    std::string m_CaFile;
};

} // namespace Tesselle::GameServer::Testing
