// The hot-update check: the client's own version back (nothing to do), unless the state offers an update, whose
// archives the update endpoint can serve itself (SampleServer::serveFile).
#include "server/Features.h"
#include "server/JsonText.h"
#include "server/SampleServer.h"

namespace sample {

namespace {

void addFile(JsonObject& answer, const char* key, const UpdateFile& file) {
    if (file.url.empty()) return;
    answer.set(key, JsonObject().set("url", file.url).set("md5", file.md5));
}

HttpReply answerCheck(SampleServer& server, const HttpRequest& form) {
    const UpdateOffer& offer = server.state().update;
    JsonObject answer;
    answer.set("rep_code", 0);
    if (offer.version.empty()) return {200, answer.set("version", form.field("version")).text()};
    answer.set("version", offer.version).set("package", offer.package);
    if (offer.package != 0) return {200, answer.set("urlpackage", offer.urlPackage).text()};
    addFile(answer, "so", offer.so);
    addFile(answer, "res", offer.res);
    addFile(answer, "sub", offer.sub);
    return {200, answer.text()};
}

}  // namespace

void installUpdate(SampleServer& server) {
    server.onPost(Endpoint::update, SampleServer::kUpdatePath,
                  [&server](const HttpRequest& form) { return answerCheck(server, form); });
}

}  // namespace sample
