#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

// A certificate for 127.0.0.1 signed by its own key: what a man in the middle would offer.
// Made in memory for each test, so no key file is ever kept in the tree.
class SelfSignedCertificate {
public:
    SelfSignedCertificate();
    ~SelfSignedCertificate();
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    X509* Certificate() const { return m_Certificate; }
    EVP_PKEY* Key() const { return m_Key; }

private:
    EVP_PKEY* m_Key = nullptr;
    X509* m_Certificate = nullptr;
};
