/*
 * Makes a fresh certificate authority and a server certificate signed by it, then writes both
 * certificates and the server's private key as PEM files. Make drives the helpers in a fixed
 * order: keys first, then each certificate with its issuer and extensions, and the signature last,
 * since it covers everything set before it. The authority's own key is never written and is freed
 * when Make returns. Failures come back through the error text, while the returned paths are
 * filled in either way.
 */
#include "TestAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

Key NewKey() { return Key(EVP_EC_gen("P-256"), EVP_PKEY_free); }

// The issuer matters for values derived from it: "keyid:always" copies the issuer's subject key
// identifier, so the authority must already carry that extension when the server certificate asks
// for it.
bool AddExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not adding worked.
    X509_EXTENSION_free(extension);
    return added;
}

// Returns the certificate without issuer, extensions or signature; Make adds those.
Certificate NewCertificate(EVP_PKEY* key, const char* commonName)
{
    Certificate certificate(X509_new(), X509_free);
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the encoded serial within 16 bytes: a first byte of 0xff becomes
    // 0x7f and needs no leading zero to stay positive.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    // Starting an hour in the past tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 7L * 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return certificate;
}

bool WritePem(const std::filesystem::path& path, X509* certificate, EVP_PKEY* key)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // The mode is narrowed before any key bytes reach the file.
    if (key)
        ::fchmod(fileno(file), 0600);
    bool written = certificate ? PEM_write_X509(file, certificate) == 1
                               : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // fclose comes first so the file is closed even after a failed write, and so errors in
    // flushing count too.
    return std::fclose(file) == 0 && written;
}

} // namespace

TestAuthority TestAuthority::Make(const std::filesystem::path& folder, std::string& error)
{
    TestAuthority authority { folder / "ca.pem", folder / "server.pem", folder / "server-key.pem" };
    Key caKey = NewKey();
    Key serverKey = NewKey();
    if (!caKey || !serverKey) {
        error = "could not make keys";
        return authority;
    }
    Certificate ca = NewCertificate(caKey.get(), "Zof Zof stand-in services test authority");
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    // The chain stops at the first failure. X509_sign returns the signature's size, hence the test
    // for more than 0.
    bool made = AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE")
        && AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign")
        && AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") && X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0;

    Certificate server = NewCertificate(serverKey.get(), "127.0.0.1");
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    // Clients match an address against the IP entries of the alternative name, so the common name
    // alone would not do for 127.0.0.1.
    made = made && AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE")
        && AddExtension(server.get(), ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost")
        && AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth")
        && AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always")
        && X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0;
    if (!made) {
        error = "could not sign the certificates";
        return authority;
    }
    if (!WritePem(authority.caCertificate, ca.get(), nullptr) || !WritePem(authority.serverCertificate, server.get(), nullptr)
        || !WritePem(authority.serverKey, nullptr, serverKey.get()))
        error = "could not write the certificates into " + folder.string();
    return authority;
}
