/*
 * Runs form POSTs through one curl multi handle driven by a single worker thread. postForm()
 * prepares a Transfer on the caller's thread and queues it in the Worker under its mutex; run()
 * moves it to a list of its own, drives it, and posts the outcome to the UI thread. Other threads
 * touch the multi handle only through curl_multi_wakeup(). The destructor raises the stop flag,
 * wakes the worker and joins it, and run() answers what is left as cancelled before it returns.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <list>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/UiThread.h"

namespace engine {
namespace {

constexpr long kNoRedirects = 0;
// The longest the worker sleeps when neither a socket, a curl timer nor a wakeup ends the wait.
constexpr int kPollMilliseconds = 1000;

bool isUnreserved(unsigned char letter) {
    return std::isalnum(letter) || letter == '-' || letter == '.' || letter == '_' || letter == '~';
}

// Works byte by byte, so UTF-8 needs no special case: "é" is the bytes C3 A9 and becomes "%C3%A9".
// A space becomes "%20", not '+'.
std::string percentEncode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char letter : text) {
        const auto byte = static_cast<unsigned char>(letter);
        if (isUnreserved(byte)) {
            encoded += letter;
        } else {
            encoded += '%';
            encoded += kDigits[byte >> 4];
            encoded += kDigits[byte & 0xF];
        }
    }
    return encoded;
}

bool isWebUrl(std::string_view url) {
    std::string scheme(url.substr(0, url.find("://")));
    // Without "://" find() gives npos and the scheme is the whole text, so equal sizes mean there
    // was no separator; an empty URL ends here too.
    if (scheme.size() == url.size()) return false;
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return scheme == "http" || scheme == "https";
}

void answerOnUiThread(HttpAnswerHandler onAnswer, HttpAnswer answer) {
    // The task owns the handler and the answer, so the Transfer they came from may be gone when it
    // runs.
    postToUiThread([onAnswer = std::move(onAnswer), answer = std::move(answer)] {
        if (onAnswer) onAnswer(answer);
    });
}

}  // namespace

std::string encodeForm(const std::vector<FormField>& fields) {
    std::string form;
    for (const FormField& field : fields) {
        // Each field adds at least its '=', so the form is empty only before the first one, even
        // when a name and value are both empty.
        if (!form.empty()) form += '&';
        form += field.name;
        form += '=';
        form += percentEncode(field.value);
    }
    return form;
}

// Kept behind a unique_ptr so that its address holds while it moves between lists: curl keeps raw
// pointers to it, to its form and to its error buffer.
struct HttpClient::Transfer {
    ~Transfer() { curl_easy_cleanup(easy); }

    // A body that would grow beyond the limit ends the transfer: curl fails it with a write error.
    static std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target) {
        auto& transfer = *static_cast<Transfer*>(target);
        const std::size_t bytes = size * count;
        // The body never exceeds the limit, so the subtraction cannot wrap. With 1,048,000 bytes
        // held of 1,048,576, a piece of 576 still fits and one of 577 ends the transfer.
        if (bytes > kAnswerLimit - transfer.body.size()) {
            transfer.tooLong = true;
            return 0;
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    CURL* easy = curl_easy_init();
    // curl reads the form from here until the transfer ends.
    std::string form;
    std::string body;
    // The body went beyond kAnswerLimit and the transfer was stopped.
    bool tooLong = false;
    // Starts empty, so finish() can tell whether curl wrote a message here.
    char error[CURL_ERROR_SIZE] = {};
    HttpAnswerHandler onAnswer;
};

// The mutex guards the waiting list and the stop flag, not the multi handle.
struct HttpClient::Worker {
    ~Worker() { curl_multi_cleanup(multi); }

    CURLM* multi = curl_multi_init();
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> waiting;
    bool stopping = false;
};

HttpClient& HttpClient::shared() {
    // Never destroyed, so its thread is not joined at exit and its pending requests are not
    // answered as cancelled.
    [[clang::no_destroy]] static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Must exist before the thread starts, since run() dereferences it at once.
    m_worker = std::make_unique<Worker>();
    m_thread = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        // Released before the join: run() needs this mutex to see the flag, and holding it would
        // deadlock.
        const std::scoped_lock lock(m_worker->mutex);
        m_worker->stopping = true;
    }
    curl_multi_wakeup(m_worker->multi);
    m_thread.join();
}

void HttpClient::postForm(std::string_view url, const std::vector<FormField>& fields, HttpAnswerHandler onAnswer,
                          HttpTimeouts timeouts) {
    // Counted down when the answer is handed over; the count may outlive this client.
    ++*m_unanswered;
    onAnswer = [unanswered = m_unanswered, handler = std::move(onAnswer)](const HttpAnswer& answer) {
        // Counted down first, so a handler that reads unanswered() no longer finds its own request
        // in it.
        --*unanswered;
        if (handler) handler(answer);
    };
    if (!isWebUrl(url)) {
        answerOnUiThread(std::move(onAnswer), {.failed = true, .error = "not an http or https URL"});
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    if (!transfer->easy) {
        answerOnUiThread(std::move(onAnswer), {.failed = true, .error = "out of memory"});
        return;
    }
    transfer->form = encodeForm(fields);
    transfer->onAnswer = std::move(onAnswer);

    CURL* easy = transfer->easy;
    // curl copies the URL, so a temporary will do; the form given to CURLOPT_POSTFIELDS is not
    // copied and must stay unchanged.
    curl_easy_setopt(easy, CURLOPT_URL, std::string(url).c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, kNoRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals would reach the whole process from this thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    // Covers the whole transfer, connecting included. Zero means no limit to curl, not an
    // immediate time-out.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->form.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->form.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Refused before the first byte when the answer announces its length.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kAnswerLimit));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // Lets run() get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    {
        const std::scoped_lock lock(m_worker->mutex);
        m_worker->waiting.push_back(std::move(transfer));
    }
    curl_multi_wakeup(m_worker->multi);
}

void HttpClient::run() {
    Worker& worker = *m_worker;
    std::list<std::unique_ptr<Transfer>> running;

    const auto finish = [&running, &worker](Transfer* done, CURLcode result) {
        // The easy handle has to leave the multi handle before remove_if() below destroys the
        // Transfer and cleans it up.
        curl_multi_remove_handle(worker.multi, done->easy);
        HttpAnswer answer;
        curl_easy_getinfo(done->easy, CURLINFO_RESPONSE_CODE, &answer.status);
        if (result == CURLE_OK) {
            answer.body = std::move(done->body);
        } else if (done->tooLong || result == CURLE_FILESIZE_EXCEEDED) {
            // An announced length over the limit arrives as CURLE_FILESIZE_EXCEEDED; an
            // unannounced one is caught by appendBody() and known by its flag.
            answer.failed = true;
            answer.error = concat("the answer is longer than ", kAnswerLimit, " bytes");
        } else {
            answer.failed = true;
            // curl's own words name the host or the certificate, never the form it was sending.
            answer.error = done->error[0] ? done->error : curl_easy_strerror(result);
        }
        answerOnUiThread(std::move(done->onAnswer), std::move(answer));
        running.remove_if([done](const auto& transfer) { return transfer.get() == done; });
    };

    while (true) {
        {
            // Held only while new transfers are taken over; the network work and the wait run
            // without it, so postForm() is not held up by them.
            const std::scoped_lock lock(worker.mutex);
            if (worker.stopping) break;
            for (auto& transfer : worker.waiting) {
                if (curl_multi_add_handle(worker.multi, transfer->easy) != CURLM_OK) {
                    answerOnUiThread(std::move(transfer->onAnswer), {.failed = true, .error = "cannot start"});
                    // The refused transfer stays in the waiting list and is destroyed by the
                    // clear() below.
                    continue;
                }
                running.push_back(std::move(transfer));
            }
            worker.waiting.clear();
        }
        int active = 0;
        curl_multi_perform(worker.multi, &active);
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(worker.multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // The result is passed by value because the message does not survive the removal of
            // its handle in finish().
            finish(done, message->data.result);
        }
        // A wakeup sent after the waiting list was checked is not lost: it makes this call return
        // at once.
        curl_multi_poll(worker.multi, nullptr, 0, kPollMilliseconds, nullptr);
    }

    const HttpAnswer cancelled{.failed = true, .error = "cancelled"};
    for (auto& transfer : running) {
        // Needed before the running list goes out of scope, which cleans up the easy handles.
        curl_multi_remove_handle(worker.multi, transfer->easy);
        answerOnUiThread(std::move(transfer->onAnswer), cancelled);
    }
    const std::scoped_lock lock(worker.mutex);
    // These never joined the multi handle, so there is nothing to remove.
    for (auto& transfer : worker.waiting) answerOnUiThread(std::move(transfer->onAnswer), cancelled);
}

}  // namespace engine
