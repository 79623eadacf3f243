/*
 * Runs HTTP GET requests side by side on one libcurl multi handle. openUrl makes a request record
 * and attaches an easy handle to it; update lets libcurl move the data, which arrives in receive,
 * then closes completed transfers and drops finished requests that were read. The manager owns the
 * records, and m_pEasy is set only while a transfer is attached. A pointer from openUrl is good
 * until a later openUrl or update releases the request.
 */
#include "network/curlnetmanager.h"

#include "core/helpers/tavlog.h"
#include "core/settings/configuration.h"

#include <algorithm>

NetManager* CCurlNetManager::create(const CCurlNetSettings& settings)
{
    return install(new CCurlNetManager(settings), "CCurlNetManager");
}

CCurlNetSettings CCurlNetManager::configuredSettings()
{
    CCurlNetSettings settings;
    const CConfiguration* options = CConfiguration::get();
    // The fallback 0 fails the tests below, so a missing option leaves the default of the settings
    // struct in place.
    const tINT32 timeoutMs = options->getInt("net.timeout_ms", 0);
    const tINT32 maxReplyBytes = options->getInt("net.max_reply_bytes", 0);
    if (timeoutMs > 0)
        settings.timeoutMs = timeoutMs;
    if (maxReplyBytes > 0)
        settings.maxReplyBytes = static_cast<tUINT32>(maxReplyBytes);
    options->getString(settings.caFile, "net.ca_file", "");
    return settings;
}

CCurlNetManager::CCurlNetManager(const CCurlNetSettings& settings) : m_Settings(settings)
{
    // libcurl counts these calls, and the destructor makes the matching cleanup. A surplus manager
    // deleted by install therefore does not shut libcurl down for the installed one.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_pMulti = curl_multi_init();
}

CCurlNetManager::~CCurlNetManager()
{
    for (const std::unique_ptr<CCurlRequest>& request : m_Requests)
    {
        if (!request->m_pEasy)
            continue;
        // Each easy handle has to leave the multi handle before it is freed, and the multi handle
        // goes last.
        curl_multi_remove_handle(m_pMulti, request->m_pEasy);
        curl_easy_cleanup(request->m_pEasy);
    }
    m_Requests.clear();
    curl_multi_cleanup(m_pMulti);
    curl_global_cleanup();
}

NetRequest* CCurlNetManager::openUrl(const std::string& url)
{
    releaseReadRequests();
    // Held by pointer, so the record stays at its address when the vector grows; libcurl and the
    // caller both keep that address.
    m_Requests.emplace_back(new CCurlRequest(m_Settings.maxReplyBytes));
    CCurlRequest& request = *m_Requests.back();
    if (!startTransfer(request, url))
    {
        // The address is not logged: it carries the caller's arguments.
        TAV_LOG(eLogWarn, "HTTP request could not be started");
        // A failed start still gives the caller a request, finished and without a reply, so
        // openUrl does not return null.
        request.finish(0);
    }
    return &request;
}

bool CCurlNetManager::startTransfer(CCurlRequest& request, const std::string& url)
{
    if (!m_pMulti || (url.compare(0, 7, "http://") != 0 && url.compare(0, 8, "https://") != 0))
        return false;
    CURL* easy = curl_easy_init();
    if (!easy)
        return false;
    request.m_pEasy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Redirects are not followed; a 302 ends the transfer and counts as a failure in
    // collectFinishedTransfers.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_Settings.timeoutMs));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_Settings.timeoutMs));
    // Stops a reply whose announced length is too large; receive counts the bytes that really
    // arrive, which covers replies without a length.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_Settings.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_Settings.caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, m_Settings.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CCurlRequest::receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    if (curl_multi_add_handle(m_pMulti, easy) == CURLM_OK)
        return true;
    // The multi handle did not take it, so it is freed here, and the null pointer keeps the
    // destructor from freeing it again.
    curl_easy_cleanup(easy);
    request.m_pEasy = nullptr;
    return false;
}

void CCurlNetManager::update()
{
    int running = 0;
    curl_multi_perform(m_pMulti, &running);
    collectFinishedTransfers();
    releaseReadRequests();
}

void CCurlNetManager::collectFinishedTransfers()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_pMulti, &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        CCurlRequest* request = findRequest(message->easy_handle);
        if (!request)
            continue;
        long status = 0;
        curl_easy_getinfo(request->m_pEasy, CURLINFO_RESPONSE_CODE, &status);
        // Copied out now, because the message does not survive removing the handle below.
        const CURLcode result = message->data.result;
        // Both tests are needed: a 404 page arrives with CURLE_OK and fails only on its status.
        const tINT32 succeeded = result == CURLE_OK && status >= 200 && status < 300;
        if (!succeeded)
            TAV_LOG(eLogWarn, "HTTP request failed: %s, status %ld", curl_easy_strerror(result), status);
        curl_multi_remove_handle(m_pMulti, request->m_pEasy);
        curl_easy_cleanup(request->m_pEasy);
        request->m_pEasy = nullptr;
        request->finish(succeeded);
    }
}

void CCurlNetManager::releaseReadRequests()
{
    // An unfinished request stays even if it was read, since libcurl still writes into it.
    m_Requests.erase(std::remove_if(m_Requests.begin(), m_Requests.end(),
                                    [](const std::unique_ptr<CCurlRequest>& request)
                                    { return request->m_bRead && request->m_bFinished; }),
                     m_Requests.end());
}

CCurlNetManager::CCurlRequest* CCurlNetManager::findRequest(CURL* easy) const
{
    for (const std::unique_ptr<CCurlRequest>& request : m_Requests)
        if (request->m_pEasy == easy)
            return request.get();
    return nullptr;
}

size_t CCurlNetManager::CCurlRequest::receive(char* data, size_t size, size_t count, void* target)
{
    CCurlRequest* request = static_cast<CCurlRequest*>(target);
    const size_t bytes = size * count;
    // m_Body never exceeds the bound, so the subtraction cannot wrap. With a bound of 1000 and 900
    // bytes held, 100 more are taken and 101 refused.
    if (bytes > request->m_uMaxReplyBytes - request->m_Body.size())
        return 0; // ends the transfer with a write error
    request->m_Body.append(data, bytes);
    return bytes;
}

void CCurlNetManager::CCurlRequest::finish(tINT32 succeeded)
{
    m_bFinished = 1;
    m_bSucceeded = succeeded;
    if (!succeeded)
        m_Body.clear();
}

tINT32 CCurlNetManager::CCurlRequest::readResponse(std::string& out)
{
    // Set even when the transfer is still under way; such a request is released in the update that
    // finishes it, so wait for isFinished before reading.
    m_bRead = 1;
    const tINT32 hasReply = m_bFinished && m_bSucceeded;
    out = hasReply ? m_Body : std::string();
    return hasReply;
}
