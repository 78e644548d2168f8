/*
 * Checks that the web client accepts an HTTPS server whose certificate names the requested host
 * and comes from an authority the client was given, and refuses it when either condition is
 * missing. The fixture makes a throwaway authority and writes its certificate to a PEM file, which
 * two of the tests hand to the client. Each test has that authority sign a server identity, starts
 * a loopback server presenting it, and fetches from it through a coroutine. The server has only
 * its own certificate to present, so trust has to come from the file.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Objects.h"
#include "engine/net/TestHttpServer.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/TempDir.h"
#include "support/WorldFixture.h"

namespace {

using engine::WebRequest;
using engine::WebResponse;

// Hands the object back through OpenSSL's own free function, so an Identity abandoned by a throw
// still releases its key; the certificate's deleter below does the same.
struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeCertificate {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, FreeKey>;
using Certificate = std::unique_ptr<X509, FreeCertificate>;

void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    // Some values are computed rather than literal: "hash" needs the subject's public key and
    // "keyid:always" the issuer's key identifier, and both are found through this context.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension || X509_add_ext(certificate, extension, -1) != 1)
        throw std::runtime_error("cannot add a certificate extension");
    // X509_add_ext stores a copy, so the extension made here still has to be freed.
    X509_EXTENSION_free(extension);
}

// A key and a certificate for it, signed by `issuer` (itself when there is none), valid from
// an hour ago for a day.
struct Identity {
    Key key;
    Certificate certificate;

    // Without an issuer the result is a self-signed authority and altNames is not used, so it may
    // be null. With an issuer the result is a server certificate and altNames must be given.
    static Identity Make(const std::string& commonName, const char* altNames,
                         const Identity* issuer, long serial) {
        Identity made{Key(EVP_EC_gen("P-256")), Certificate(X509_new())};
        if (!made.key || !made.certificate)
            throw std::runtime_error("cannot make a key");
        X509* cert = made.certificate.get();
        // The field counts from zero, so 2 means X.509 version 3, the version that allows
        // extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, made.key.get());
        X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                                   -1, 0);
        // For an authority the signer is the certificate itself, so its subject also becomes its
        // issuer.
        X509* signer = issuer ? issuer->certificate.get() : cert;
        X509_set_issuer_name(cert, X509_get_subject_name(signer));
        if (issuer) {
            AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
            AddExtension(cert, signer, NID_key_usage, "critical,digitalSignature");
            AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
            AddExtension(cert, signer, NID_subject_alt_name, altNames);
        } else {
            AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
            AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        }
        // Has to come before the authority key identifier: in a self-signed certificate that one
        // is taken from the identifier added here. Both also rely on the public key having been
        // set above.
        AddExtension(cert, signer, NID_subject_key_identifier, "hash");
        AddExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
        EVP_PKEY* signingKey = issuer ? issuer->key.get() : made.key.get();
        // Comes last because the signature covers all the fields and extensions; a later change
        // would make it invalid.
        if (X509_sign(cert, signingKey, EVP_sha256()) == 0)
            throw std::runtime_error("cannot sign a certificate");
        return made;
    }

    // Writes the certificate alone, without the private key, which is all a client needs to check
    // signatures.
    void WritePem(const std::filesystem::path& path) const {
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (!file || PEM_write_X509(file, certificate.get()) != 1)
            throw std::runtime_error("cannot write " + path.string());
        std::fclose(file);
    }
};

// An HTTPS server on 127.0.0.1 presenting `identity`, answering "secret" to every GET.
class TlsServer {
public:
    // The identity may be a temporary, as it is in the tests, because OpenSSL's context takes its
    // own references to the certificate and key.
    explicit TlsServer(const Identity& identity)
        : server_(identity.certificate.get(), identity.key.get()) {
        server_.Get(".*", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("secret", "text/plain");
        });
        // Binding before the thread starts means the port is known, and Url usable, as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0)
            throw std::runtime_error("cannot bind a loopback port");
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            finished_ = true;
        });
    }
    ~TlsServer() {
        // A stop that comes before the thread has begun listening has no effect, and join would
        // then wait forever. Repeating it until the thread reports its end covers that case.
        while (!finished_) {
            server_.stop();
            std::this_thread::yield();
        }
        thread_.join();
    }
    // The thread captures this, so the server must stay at one address.
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    std::string Url(const std::string& host) const {
        return "https://" + host + ":" + std::to_string(port_) + "/";
    }

private:
    httplib::SSLServer server_;
    std::thread thread_;
    std::atomic<bool> finished_{false};
    int port_ = 0;
};

class Fetcher : public engine::Behaviour {
public:
    std::optional<WebResponse> response;
    engine::Routine Fetch(std::string url) {
        WebResponse answer = co_await WebRequest::Get(std::move(url));
        response = std::move(answer);
    }
};

// A throwaway authority the client is pointed at, and servers whose certificates it signed.
class WebRequestTlsTest : public testing_support::WorldTest {
protected:
    // Runs after the members are initialised, so the authority and its path exist, and the file is
    // there before a test names it.
    WebRequestTlsTest() { authority.WritePem(authorityFile); }

    WebResponse Fetch(const std::string& url) {
        Fetcher& fetcher = world.CreateObject("fetcher").AddComponent<Fetcher>();
        fetcher.StartCoroutine(fetcher.Fetch(url));
        EXPECT_TRUE(net_testing::StepUntil(world, [&] { return fetcher.response.has_value(); }));
        return fetcher.response.value_or(WebResponse::Failure("did not complete"));
    }

    // Order matters: members are initialised as declared, and authorityFile is built from dir.
    storage_testing::TempDir dir;
    Identity authority = Identity::Make("Kitchen test authority", nullptr, nullptr, 1);
    std::filesystem::path authorityFile = dir / "authority.pem";
    engine::WebClient client{world};
};

TEST_F(WebRequestTlsTest, TheRightNameFromTheTrustedAuthorityIsAnswered) {
    client.SetCertificateAuthorities(authorityFile);
    TlsServer server(Identity::Make("localhost", "DNS:localhost", &authority, 2));
    const WebResponse response = Fetch(server.Url("localhost"));
    ASSERT_TRUE(response.Answered()) << response.error;
    EXPECT_EQ(response.body, "secret");
}

TEST_F(WebRequestTlsTest, AValidCertificateForAnotherHostNameIsRefused) {
    client.SetCertificateAuthorities(authorityFile);
    // Signed by the authority the client trusts, so the host name is the only thing wrong with it.
    TlsServer server(Identity::Make("other.example", "DNS:other.example", &authority, 3));
    const WebResponse response = Fetch(server.Url("localhost"));
    EXPECT_FALSE(response.Answered());
    EXPECT_NE(response.error.find("localhost"), std::string::npos) << response.error;
}

TEST_F(WebRequestTlsTest, AnAuthorityTheClientWasNotGivenIsRefused) {
    // Apart from its serial number this matches the accepted certificate, but the client was never
    // pointed at the authority file.
    TlsServer server(Identity::Make("localhost", "DNS:localhost", &authority, 4));
    const WebResponse response = Fetch(server.Url("localhost"));
    EXPECT_FALSE(response.Answered());
    EXPECT_FALSE(response.error.empty());
}

}  // namespace
