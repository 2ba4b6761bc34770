/*
 * Runs the update check: it posts the installed version, judges the JSON answer, and then installs
 * finished downloads, points the player to a full package or plans new download jobs. checkVersion
 * starts a round and onHttpRequestCompleted decides its outcome. planNewVersion records the new
 * version before the downloads run, so a later check finds the versions equal and goes on to
 * installDownloaded. A rejected answer ends in fail(), whose alert offers another check or leaving
 * the game. The background list is shared under m_subMutex.
 */
#include "net/update/DownloadManager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "config/Localization.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "engine/base/JsonRead.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "net/channel/ChannelManager.h"
#include "net/update/ConfigManager.h"
#include "net/update/DownloadJson.h"
#include "net/update/DownloadProcess.h"
#include "net/update/HttpDownload.h"
#include "net/update/LocalFiles.h"
#include "net/update/LocalRecords.h"
#include "net/update/UnZipArchive.h"
#include "net/update/UpdateFiles.h"
#include "net/update/UpdateHost.h"

namespace {

using AlertType = DataStruct::AlertData::AlertType;

constexpr const char* kAlertTitle = "hint.downloading";
constexpr int kStatusOk = 200;

// A file that an answer names, checked.
struct FileBlock {
    std::string url;
    // In lower case; empty when the file goes unchecked.
    std::string md5;
    std::string fileName;
};

// "none" lets the rest of the answer go on, while "bad" rejects the whole answer.
enum class Block { none, file, bad };

std::string lowercase(std::string text) {
    // The unsigned parameter matters: tolower is undefined for negative values other than EOF,
    // which a plain char may hold.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// One of "so", "res" and "sub". Absent, null, or with a missing, null or empty "url": no such file. A block with an
// address must name a usable file (http or https, a plain file name) and give "md5" as a text: 32 hexadecimal
// digits, or for "res" and "sub" the empty text, which leaves that file unchecked. The library is always checked.
Block readBlock(const rapidjson::Value& answer, const char* key, bool isLibrary, FileBlock& file) {
    const auto member = answer.FindMember(key);
    if (member == answer.MemberEnd() || member->value.IsNull()) return Block::none;
    if (!member->value.IsObject()) return Block::bad;
    const rapidjson::Value& block = member->value;
    const auto url = block.FindMember("url");
    if (url == block.MemberEnd() || url->value.IsNull()) return Block::none;
    if (!url->value.IsString()) return Block::bad;
    file.url.assign(url->value.GetString(), url->value.GetStringLength());
    if (file.url.empty()) return Block::none;

    const auto md5 = block.FindMember("md5");
    if (md5 == block.MemberEnd() || !md5->value.IsString()) return Block::bad;
    file.md5 = lowercase({md5->value.GetString(), md5->value.GetStringLength()});
    // An empty text passes for "res" and "sub" but not for "so"; "abc" fails for all three.
    if (!UpdateFiles::isMd5Text(file.md5) && (isLibrary || !file.md5.empty())) return Block::bad;

    // This job is only a test of the address and is thrown away. planNewVersion later sets the
    // same address on the real job without looking at the result, so a bad one has to be caught
    // here.
    DownloadProcess probe;
    if (!probe.setUrl(file.url)) return Block::bad;
    file.fileName = probe.m_fileName;
    return Block::file;
}

// A number of the answer that reads as 0 when absent; nothing when it is present but not an integer.
std::optional<long long> readInteger(const rapidjson::Value& answer, const char* key) {
    const auto member = answer.FindMember(key);
    if (member == answer.MemberEnd()) return 0;
    if (!member->value.IsInt64()) return std::nullopt;
    return member->value.GetInt64();
}

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

// What one answer asks for. An empty optional means that the answer names no file of that kind.
struct DownloadManager::Plan {
    std::string version;
    std::optional<FileBlock> library;
    std::optional<FileBlock> resources;
    std::optional<FileBlock> background;
};

// The background run has no screen to ask: it goes on by itself, except on a metered network.
class DownloadManager::SubRunDelegate : public HttpDownloadDelegate {
public:
    explicit SubRunDelegate(DownloadManager& manager) : m_manager(manager) {}
    void downloadConfirm() override { m_manager.subDownloadConfirm(); }
    // A failed probe or transfer reaches the job's own failure callback.

private:
    DownloadManager& m_manager;
};

DownloadManager::DownloadManager()
    : m_download(HttpDownload::getInstance()),
      m_subDelegate(std::make_unique<SubRunDelegate>(*this)),
      m_checks(std::make_shared<unsigned>(0)) {}

DownloadManager::~DownloadManager() {
    clear();
}

void DownloadManager::setHost(std::unique_ptr<UpdateHost> host) {
    m_host = std::move(host);
}

void DownloadManager::checkVersion() {
    m_state = DS_checking;
    const std::string url = m_host ? m_host->getDownloadServerUrl() : std::string();
    auto config = ConfigManager::getInstance();
    // getVersion has to run before getSoMd5 is read, because it refreshes the digest from the
    // version record.
    std::vector<engine::FormField> form = {{"version", config->getVersion()}, {"platform", std::to_string(kPlatform)}};
    if (!config->getSoMd5().empty()) form.push_back({"somd5", config->getSoMd5()});
    // The counter's value when the request leaves. clear() raises the counter and destruction
    // releases it, so an answer that arrives after either is dropped before the manager is
    // touched.
    const unsigned check = *m_checks;
    engine::HttpClient::shared().postForm(
        url, form, [this, alive = std::weak_ptr<unsigned>(m_checks), check](const engine::HttpAnswer& answer) {
            const auto checks = alive.lock();
            if (checks && *checks == check) onHttpRequestCompleted(answer);
        });
}

void DownloadManager::onHttpRequestCompleted(const engine::HttpAnswer& answer) {
    if (answer.failed || answer.status != kStatusOk) {
        // curl's words may name the host, which the login answer gave.
        engine::logWarning("the update check failed: ",
                           answer.failed ? engine::escapeForLog(answer.error) : std::to_string(answer.status));
        return fail();
    }
    rapidjson::Document document;
    if (!engine::readJson(document, answer.body) || !document.IsObject()) {
        engine::logWarning("the update check's answer is not a JSON object");
        return fail();
    }
    const std::optional<long long> code = readInteger(document, "rep_code");
    // An empty optional is unequal to 0, so a code that is not an integer is refused as well,
    // while an absent one reads as 0 and passes.
    if (code != 0) {
        engine::logWarning("the update check was refused");
        return fail();
    }
    const auto versionMember = document.FindMember("version");
    if (versionMember == document.MemberEnd() || !versionMember->value.IsString() ||
        versionMember->value.GetStringLength() == 0) {
        engine::logWarning("the update check's answer names no version");
        return fail();
    }
    Plan plan;
    plan.version.assign(versionMember->value.GetString(), versionMember->value.GetStringLength());
    // The version is recorded when its download is planned, not when it is installed. Equality
    // therefore means there is nothing new to plan, but finished files may still wait to be
    // unpacked.
    if (plan.version == ConfigManager::getInstance()->getVersion()) {
        // On false, installDownloaded has already shown its own alert, so nothing is added here.
        if (installDownloaded()) {
            m_state = m_hasNewLibrary ? DS_restart : DS_done;
            if (m_hasNewLibrary)
                showAlert("restartgame.downloading", AlertType::AT_restart, [this] { restartGame(); }, {});
        }
        return;
    }

    // An absent "package" reads as 0 and the hot update goes on; any other integer asks for a full
    // package, and the file blocks are then not looked at.
    const std::optional<long long> package = readInteger(document, "package");
    if (!package) return fail();
    if (*package != 0) {
        const auto url = document.FindMember("urlpackage");
        m_packageUrl = url != document.MemberEnd() && url->value.IsString()
                           ? std::string(url->value.GetString(), url->value.GetStringLength())
                           : std::string();
        m_state = DS_full_package;
        showAlert("updatepackage.downloading", AlertType::AT_update_package, [this] { openPackageUrl(); }, {}, false);
        return;
    }

    const std::pair<const char*, std::optional<FileBlock>*> blocks[] = {
        {"so", &plan.library}, {"res", &plan.resources}, {"sub", &plan.background}};
    // The slot's address tells readBlock whether this is the library, the one file whose digest is
    // required.
    for (const auto& [key, slot] : blocks) {
        FileBlock file;
        switch (readBlock(document, key, slot == &plan.library, file)) {
            case Block::none: break;
            case Block::file: *slot = std::move(file); break;
            case Block::bad: engine::logWarning("the update check's \"", key, "\" names no usable file"); return fail();
        }
    }
    // The two main files arrive in the same folder.
    if (plan.library && plan.resources && plan.library->url != plan.resources->url &&
        plan.library->fileName == plan.resources->fileName) {
        // Two addresses with the same last name would be written to one path, the second over the
        // first. The same address given twice gets through, since planNewVersion looks for a job
        // by address before adding one.
        engine::logWarning("the update check names two main files alike");
        return fail();
    }
    if (!planNewVersion(plan)) return fail();
}

// Turns the plan into jobs, in memory and on disk. The job lists are saved first and the version
// last, so a failed list save leaves the old version in place and the next check plans again. On
// false the added jobs are taken back and no download has been started.
bool DownloadManager::planNewVersion(const Plan& plan) {
    const std::string updatePath = ConfigManager::getUpdatePath();
    const std::string tempPath = ConfigManager::getTempPath();
    auto makeJob = [](const FileBlock& file, bool isLibrary, const std::string& folder) {
        auto job = std::make_unique<DownloadProcess>();
        job->setUrl(file.url);
        job->m_fileMd5 = file.md5;
        job->m_isSO = isLibrary;
        job->m_folder = folder;
        return job;
    };

    // New main jobs are appended, so shrinking to this count drops just those. With 1 job before,
    // a library and a resource file make 3, and a failure brings the list back to 1.
    const std::size_t mainJobsBefore = m_processMap.size();
    bool addedBackground = false;
    bool hadLibrary = m_hasNewLibrary;
    if (plan.library && !findMainJob(plan.library->url)) {
        m_processMap.push_back(makeJob(*plan.library, true, tempPath));
    }
    // Set even when the job was already queued by an earlier answer, because the library is still
    // part of this update.
    if (plan.library) m_hasNewLibrary = true;
    if (plan.resources && !findMainJob(plan.resources->url)) {
        m_processMap.push_back(makeJob(*plan.resources, false, tempPath));
    }
    bool saved = saveMainList();
    {
        // One lock covers the search, the append and the save, so the saved list matches the one
        // in memory. The block releases it before the failure path below locks again.
        const std::scoped_lock lock(m_subMutex);
        if (plan.background && !std::ranges::any_of(m_subProcessList, [&](const auto& job) {
                return job->m_url == plan.background->url;
            })) {
            m_subProcessList.push_back(makeJob(*plan.background, false, updatePath));
            addedBackground = true;
        }
        saved = saved && saveSubList();
    }
    // An update without a library keeps the recorded digest; otherwise the next check would no
    // longer report the library in use.
    const std::string libraryMd5 = plan.library ? plan.library->md5 : ConfigManager::getInstance()->getSoMd5();
    // Read back, or a version that does not stick would have the second check plan it again without end.
    saved = saved && writeVersionToLocal(plan.version, libraryMd5) &&
            ConfigManager::getInstance()->getVersion() == plan.version;
    if (!saved) {
        // Take back what this answer planned, so that memory and the files agree on the old plan.
        m_processMap.resize(mainJobsBefore);
        m_hasNewLibrary = hadLibrary;
        saveMainList();
        const std::scoped_lock lock(m_subMutex);
        // Relies on the added job still being the last one. A job that was listed before this
        // answer is left alone.
        if (addedBackground) m_subProcessList.pop_back();
        saveSubList();
        return false;
    }
    recoveryDownload();
    // With no main file to wait for, the next check can follow at once. The recorded version now
    // equals the server's, so it takes the install branch instead of planning again.
    if (m_processMap.empty()) checkVersion();
    return true;
}

// Unpacks the waiting archives over the update folder, in the order they were recorded. True also
// when no list exists; false means an alert is up and the remaining archives are still listed.
bool DownloadManager::installDownloaded() {
    const std::optional<DownloadJson> list = DownloadJson::load();
    if (!list) return true;
    m_complete = true;
    // Recorded before the first archive is opened, so that an installation cut short midway is
    // already marked as begun on disk.
    if (!writeDownloadCompleteToLocal()) {
        fail();
        return false;
    }
    m_hasNewLibrary = list->hasLibrary;
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string updatePath = ConfigManager::getUpdatePath();
    const std::string tempPath = ConfigManager::getTempPath();
    for (const std::string& name : list->names) {
        // The library stays where it arrived.
        if (!list->libraryName.empty() && name == list->libraryName) continue;
        // The name is joined to the temp folder below, so an unsuitable one is skipped, and the
        // other files are still installed.
        if (!UpdateFiles::isSafeFileName(name)) {
            engine::logWarning("download.json names a file that is not installed: ", engine::escapeForLog(name));
            continue;
        }
        const std::string archivePath = tempPath + "/" + name;
        // An archive may be gone because an earlier run unpacked it. If "a.zip" succeeds and
        // "b.zip" fails, "a.zip" is already deleted, and the retry passes over it and goes on with
        // "b.zip".
        if (LocalFiles::isFileAt(archivePath)) {
            UnZipArchive archive;
            const bool unpacked =
                archive.unzipOpenFile(archivePath) && archive.unzipFileToAndOverWrite(updatePath + "/");
            // Files that did arrive shadow the shipped ones from now on.
            files.purgeCachedEntries();
            if (!unpacked) {
                engine::logWarning("cannot unpack ", engine::escapeForLog(archivePath));
                showAlert(
                    "failuncompress.downloading", AlertType::AT_retry_exit, [this] { checkVersion(); },
                    [this] { exitGame(); });
                return false;
            }
        }
        // Reached only after a successful unpack or for a missing file, so a failed archive stays
        // in place for the retry.
        files.removeFile(archivePath);
    }
    // With a new library the list is kept, as is the library file itself in the temp folder.
    if (!m_hasNewLibrary) LocalRecords::remove(DownloadJson::path());
    return true;
}

void DownloadManager::fail() {
    m_state = DS_failed;
    showCheckFailure();
}

void DownloadManager::showCheckFailure() {
    showAlert("fail.downloading", AlertType::AT_retry_exit, [this] { checkVersion(); }, [this] { exitGame(); });
}

// In the retry alerts `first` checks again and `second` leaves the game; the restart and
// full-package alerts pass an empty `second`.
void DownloadManager::showAlert(const std::string& textKey, int type, std::function<void()> first,
                                std::function<void()> second, bool closeOnClick) {
    Utils::createAlertDialog(text(kAlertTitle), text(textKey), static_cast<AlertType>(type), first, second, false,
                             false, {}, closeOnClick, false, false);
}

void DownloadManager::exitGame() {
    if (m_host) m_host->exitGame();
}

void DownloadManager::restartGame() {
    ChannelManager::getInstance()->restartGame();
    // clear() does not touch this flag, so it is reset here.
    m_hasNewLibrary = false;
    clear();
}

void DownloadManager::openPackageUrl() {
    ChannelManager::getInstance()->openPakcageUrl();
}

// Brings the manager back to idle and drops all jobs from memory, while the saved lists on disk
// stay. Blocks until a running unzip thread has ended.
void DownloadManager::clear() {
    m_state = DS_idle;
    m_subFailCount = 0;
    m_subStarted = false;
    m_subWaitingConfirm = false;
    // Makes the answers of requests already sent count as outdated.
    ++*m_checks;
    // Joined before the job lists are emptied, and before m_subMutex is taken, so the thread
    // cannot be left waiting for a lock held here.
    if (m_unzipThread.joinable()) m_unzipThread.join();
    m_download->stop();
    m_download->clear();
    // Comes after the stop, so that no delegate stays attached once this manager has let go of the
    // download.
    m_download->setDelegate(nullptr);
    m_processMap.clear();
    m_finishedJobs.clear();
    const std::scoped_lock lock(m_subMutex);
    m_subProcessList.clear();
    m_subReported.clear();
}
