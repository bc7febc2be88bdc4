#include "ui/RelayHost.h"

#include "ui/ViewContext.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <exception>

namespace qv::ui {

namespace {

bool g_lent = false; // read and written on the window's thread only

} // namespace

bool StateLent()
{
    return g_lent;
}

void RelayHost::LendState(bool lent)
{
    g_lent = lent;
}

template <typename Call> void RelayHost::Relay(Call&& call)
{
    if (QThread::currentThread() == m_context->thread()) {
        call();
        return;
    }
    // A throw goes back to the worker, not into the window's event loop.
    std::exception_ptr thrown;
    QMetaObject::invokeMethod(
        m_context,
        [&call, &thrown] {
            const bool lent = g_lent;
            g_lent = false;
            try {
                call();
            } catch (...) {
                thrown = std::current_exception();
            }
            g_lent = lent;
        },
        Qt::BlockingQueuedConnection);
    if (thrown)
        std::rethrow_exception(thrown);
}

void RelayHost::Post(Posted posted)
{
    if (QThread::currentThread() == m_context->thread()) {
        if (posted.Call)
            posted.Call();
        else
            m_target.Log(posted.Line);
        return;
    }
    // One event carries out everything posted until it runs; a call that waits queues
    // behind it, so the order stays the order made.
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        first = m_posted.empty();
        m_posted.push_back(std::move(posted));
    }
    if (first)
        QMetaObject::invokeMethod(
            m_context, [this] { Drain(); }, Qt::QueuedConnection);
}

void RelayHost::Drain()
{
    std::vector<Posted> posted;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        posted.swap(m_posted);
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < posted.size(); ++i) {
        Posted& call = posted[i];
        if (!call.Call) {
            lines.push_back(std::move(call.Line));
            continue;
        }
        // A bar position the next one replaces at once would never be seen; the bar paints
        // itself at every new position.
        if (call.Position && i + 1 < posted.size() && posted[i + 1].Position)
            continue;
        if (!lines.empty()) {
            m_target.LogLines(lines);
            lines.clear();
        }
        call.Call();
    }
    if (!lines.empty())
        m_target.LogLines(lines);
}

void RelayHost::Log(const std::string& line)
{
    Post(Posted{{}, line, false});
}

MessageAnswer RelayHost::Message(const std::string& caption, const std::string& text, MessageIcon icon,
                                 MessageButtons buttons)
{
    MessageAnswer answer = MessageAnswer::Ok;
    Relay([&] { answer = m_target.Message(caption, text, icon, buttons); });
    return answer;
}

void RelayHost::SetProgressMaximum(int maximum)
{
    Post(Posted{[this, maximum] { m_target.SetProgressMaximum(maximum); }, {}, false});
}

void RelayHost::SetProgressPosition(int position)
{
    Post(Posted{[this, position] { m_target.SetProgressPosition(position); }, {}, true});
}

std::optional<std::filesystem::path> RelayHost::ChooseOpenFile(const FileDialogRequest& request)
{
    std::optional<std::filesystem::path> path;
    Relay([&] { path = m_target.ChooseOpenFile(request); });
    return path;
}

std::optional<std::filesystem::path> RelayHost::ChooseSaveFile(const FileDialogRequest& request)
{
    std::optional<std::filesystem::path> path;
    Relay([&] { path = m_target.ChooseSaveFile(request); });
    return path;
}

void RelayHost::SetLabel(const std::string& component, const std::string& text)
{
    if (m_plainLabels.count(component) != 0)
        Post(Posted{[this, component, text] { m_target.SetLabel(component, text); }, {}, false});
    else
        Relay([&] { m_target.SetLabel(component, text); });
}

void RelayHost::ViewChanged(const std::string& component)
{
    Relay([&] { m_target.ViewChanged(component); });
}

void RelayHost::ShowView(const std::string& view)
{
    Relay([&] { m_target.ShowView(view); });
}

} // namespace qv::ui
