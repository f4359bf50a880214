/*
 * Builds a P-256 certificate in the constructor, valid for one hour from now and with one name as
 * both subject and issuer; the destructor releases both objects.
 */
#include "SelfSignedCertificate.h"

#include <openssl/ec.h>

#include <stdexcept>

SelfSignedCertificate::SelfSignedCertificate() : m_Key(EVP_EC_gen("P-256")), m_Certificate(X509_new()) {
    if (!m_Key || !m_Certificate)
        throw std::runtime_error("cannot make a test key");
    // The version field counts from zero, so 2 means X.509 v3.
    X509_set_version(m_Certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(m_Certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(m_Certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(m_Certificate), 3600);
    X509_set_pubkey(m_Certificate, m_Key);
    X509_NAME* name = X509_get_subject_name(m_Certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(m_Certificate, name);
    // Signing comes last because the signature covers the fields set above.
    if (X509_sign(m_Certificate, m_Key, EVP_sha256()) == 0)
        throw std::runtime_error("cannot sign the test certificate");
}

SelfSignedCertificate::~SelfSignedCertificate() {
    X509_free(m_Certificate);
    EVP_PKEY_free(m_Key);
}
