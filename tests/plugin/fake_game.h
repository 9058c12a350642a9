// A stand-in for the truck game: loads haulwyn.dll, hands it recording
// callbacks, and drives configurations, channel values and events into it.
// It looks at the block only through a read-only view of its own, as the
// client does. One FakeGame at a time per process (the game's callbacks
// carry no context of their own).
#ifndef HAULWYN_TESTS_PLUGIN_FAKE_GAME_H
#define HAULWYN_TESTS_PLUGIN_FAKE_GAME_H

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/base/win_handles.h"
#include "scs_sdk.h"

namespace haulwyn::test {

// Values of each SDK type.
scs_value_t boolValue(bool value);
scs_value_t s32Value(std::int32_t value);
scs_value_t u32Value(std::uint32_t value);
scs_value_t u64Value(std::uint64_t value);
scs_value_t s64Value(std::int64_t value);
scs_value_t floatValue(float value);
scs_value_t doubleValue(double value);
scs_value_t fvectorValue(float x, float y, float z);
scs_value_t dvectorValue(double x, double y, double z);
scs_value_t eulerValue(float heading, float pitch, float roll);
scs_value_t fplacementValue(float x, float y, float z, float heading, float pitch, float roll);
scs_value_t dplacementValue(double x, double y, double z, float heading, float pitch, float roll);
// The text must outlive the value's use.
scs_value_t stringValue(const char* text);

// An attribute array as the game passes it: entries, then one with a null
// name. Owns its names and texts.
class AttributeList {
public:
    AttributeList();
    AttributeList(const AttributeList&) = delete;
    AttributeList& operator=(const AttributeList&) = delete;

    AttributeList& add(std::string_view name, const scs_value_t& value,
                       scs_u32_t index = SCS_U32_NIL);
    AttributeList& text(std::string_view name, std::string_view text,
                        scs_u32_t index = SCS_U32_NIL);
    // An entry whose name is given but whose string value is null.
    AttributeList& nullText(std::string_view name, scs_u32_t index = SCS_U32_NIL);

    const scs_named_value_t* data() const { return entries_.data(); }
    std::size_t size() const { return entries_.size() - 1; }

private:
    const char* keep(std::string_view text);

    std::deque<std::string> storage_;
    std::vector<scs_named_value_t> entries_;
};

// The load the fake drives take: 18 t of apples from Tradeaux in Prague to
// Posped in Berlin, income 12000.
AttributeList& applesPragueToBerlin(AttributeList& job, std::uint32_t deliveryTime, std::uint32_t plannedKm);
// The truck that takes it, a Scania S with an 800 l tank, and its box trailer.
AttributeList& scaniaS(AttributeList& truck);
AttributeList& boxTrailer(AttributeList& trailer);

struct LogLine {
    scs_log_type_t type;
    std::string text;
};

struct EventRegistration {
    scs_event_t event;
    scs_telemetry_event_callback_t callback;
    scs_context_t context;
    scs_result_t result;  // what the fake game answered
    bool active;          // registered and not yet dropped by shutdown
};

struct ChannelRegistration {
    std::string name;  // copied at once: the plug-in may reuse its buffer
    scs_u32_t index;
    scs_value_type_t type;
    scs_u32_t flags;
    scs_telemetry_channel_callback_t callback;
    scs_context_t context;
    scs_result_t result;
    bool active;
    // The plug-in's own name pointer, to check that it stays valid.
    scs_string_t pluginName = nullptr;
};

struct GameSetup {
    std::string gameName = "Euro Truck Simulator 2";
    std::string gameId = "eut2";
    scs_u32_t gameVersion = SCS_MAKE_VERSION(1, 18);
    scs_u32_t apiVersion = SCS_TELEMETRY_VERSION_1_01;
    bool withLog = true;
    bool withEventRegistration = true;
    bool withChannelRegistration = true;
};

class FakeGame {
public:
    // Loads the plug-in (haulwyn.dll beside this program unless a path is given).
    explicit FakeGame(std::wstring pluginPath = defaultPluginPath());
    ~FakeGame();
    FakeGame(const FakeGame&) = delete;
    FakeGame& operator=(const FakeGame&) = delete;

    static std::wstring defaultPluginPath();

    bool loaded() const { return static_cast<bool>(module_); }
    // FreeLibrary: the plug-in sees DLL_PROCESS_DETACH. Registrations are dropped.
    void unload();
    // Unload and load again: fresh module state.
    bool reload();

    // Failure injection for the next registrations.
    void failEvent(scs_event_t event, scs_result_t result = SCS_RESULT_generic_error);
    // index SCS_U32_NIL matches every index of that name.
    void failChannel(std::string name, scs_u32_t index = SCS_U32_NIL,
                     scs_result_t result = SCS_RESULT_generic_error);
    // Decides every channel registration's answer (ok when it returns ok).
    void setChannelResult(std::function<scs_result_t(std::string_view, scs_u32_t)> decide);
    void clearFailures();

    // Initialisation with this game's recording callbacks. Clears the
    // registrations of any earlier run.
    scs_result_t init(const GameSetup& setup = {});
    // Initialisation with parameters built by the caller (raw bytes, null...).
    scs_result_t initRaw(scs_u32_t apiVersion, const void* params);
    // Parameters pointing at this game's callbacks; strings point into setup.
    scs_telemetry_init_params_t makeParams(const GameSetup& setup) const;
    // Calls the plug-in's shutdown; the game then drops every registration.
    void shutdown();

    const std::vector<LogLine>& logLines() const { return log_; }
    void clearLog() { log_.clear(); }
    std::size_t logCount(scs_log_type_t type) const;

    const std::vector<EventRegistration>& eventRegistrations() const { return events_; }
    const std::vector<ChannelRegistration>& channelRegistrations() const { return channels_; }
    // Events accepted in this run, in registration order.
    std::vector<scs_event_t> registeredEvents() const;
    std::size_t registeredChannelCount() const;
    const EventRegistration* findEvent(scs_event_t event) const;
    const ChannelRegistration* findChannel(std::string_view name,
                                           scs_u32_t index = SCS_U32_NIL) const;

    // Driving. Each returns false when nothing is registered for it.
    bool sendChannel(std::string_view name, scs_u32_t index, const scs_value_t* value);
    bool sendChannel(std::string_view name, const scs_value_t& value) {
        return sendChannel(name, SCS_U32_NIL, &value);
    }
    bool sendChannel(std::string_view name, scs_u32_t index, const scs_value_t& value) {
        return sendChannel(name, index, &value);
    }
    bool sendEvent(scs_event_t event, const void* eventInfo);
    bool sendConfiguration(const char* id, const scs_named_value_t* attributes);
    bool sendConfiguration(const char* id, const AttributeList& attributes) {
        return sendConfiguration(id, attributes.data());
    }
    bool sendGameplayEvent(const char* id, const scs_named_value_t* attributes);
    bool sendGameplayEvent(const char* id, const AttributeList& attributes) {
        return sendGameplayEvent(id, attributes.data());
    }
    bool frameStart(scs_timestamp_t renderTime, scs_timestamp_t simulationTime,
                    scs_timestamp_t pausedSimulationTime, scs_u32_t flags = 0);
    bool pause() { return sendEvent(SCS_TELEMETRY_EVENT_paused, nullptr); }
    bool start() { return sendEvent(SCS_TELEMETRY_EVENT_started, nullptr); }

    // The game's side of the interface, usable in hand-built parameters.
    static void SCSAPI logCallback(scs_log_type_t type, scs_string_t message);
    static scs_result_t SCSAPI registerForEvent(scs_event_t event,
                                                scs_telemetry_event_callback_t callback,
                                                scs_context_t context);
    static scs_result_t SCSAPI unregisterFromEvent(scs_event_t event);
    static scs_result_t SCSAPI registerForChannel(scs_string_t name, scs_u32_t index,
                                                  scs_value_type_t type, scs_u32_t flags,
                                                  scs_telemetry_channel_callback_t callback,
                                                  scs_context_t context);
    static scs_result_t SCSAPI unregisterFromChannel(scs_string_t name, scs_u32_t index,
                                                     scs_value_type_t type);

private:
    void load();
    void dropRegistrations();

    std::wstring pluginPath_;
    win::Module module_;
    scs_telemetry_init_t init_ = nullptr;
    scs_telemetry_shutdown_t shutdown_ = nullptr;

    std::vector<LogLine> log_;
    std::vector<EventRegistration> events_;
    std::vector<ChannelRegistration> channels_;

    struct ChannelFailure {
        std::string name;
        scs_u32_t index;
        scs_result_t result;
    };
    std::vector<std::pair<scs_event_t, scs_result_t>> eventFailures_;
    std::vector<ChannelFailure> channelFailures_;
    std::function<scs_result_t(std::string_view, scs_u32_t)> channelResult_;
};

// A FakeGame on a thread of its own, as a game calls its plug-in from its
// own thread: once the plug-in is loaded and initialised, `begin` (the
// configurations and the start) and then `frame` over and over until this
// is destroyed, which shuts the plug-in down.
class GameThread {
public:
    using Step = std::function<void(FakeGame&)>;
    GameThread(Step begin, Step frame);
    ~GameThread();
    GameThread(const GameThread&) = delete;
    GameThread& operator=(const GameThread&) = delete;

    // The plug-in could not be loaded or initialised.
    bool failed() const { return failed_; }

private:
    void run();

    Step begin_;
    Step frame_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::thread thread_;  // last: starts once the rest is in place
};

// A read-only view of "Local\SCSTelemetry", as the client opens it.
class BlockView {
public:
    BlockView() = default;
    ~BlockView() { close(); }
    BlockView(const BlockView&) = delete;
    BlockView& operator=(const BlockView&) = delete;

    // True when a mapping of that name exists right now.
    static bool exists();

    bool open();
    void close();
    bool isOpen() const { return static_cast<bool>(view_); }

    const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(view_.get()); }
    template <class T>
    T read(std::size_t offset) const {
        T value;
        std::memcpy(&value, data() + offset, sizeof value);
        return value;
    }
    std::uint8_t u8(std::size_t offset) const { return read<std::uint8_t>(offset); }
    std::uint32_t u32(std::size_t offset) const { return read<std::uint32_t>(offset); }
    std::int32_t i32(std::size_t offset) const { return read<std::int32_t>(offset); }
    std::uint64_t u64(std::size_t offset) const { return read<std::uint64_t>(offset); }
    std::int64_t i64(std::size_t offset) const { return read<std::int64_t>(offset); }
    float f32(std::size_t offset) const { return read<float>(offset); }
    double f64(std::size_t offset) const { return read<double>(offset); }
    // The text of a char[size] field, up to its first NUL or its end.
    std::string text(std::size_t offset, std::size_t size) const;
    // A copy of all 32768 bytes.
    std::vector<std::uint8_t> snapshot() const;

private:
    win::KernelHandle mapping_;
    win::MappedView view_;
};

// A named section the test creates and writes itself, standing in for a
// stale or foreign object of the block's name.
class ForeignSection {
public:
    ForeignSection() = default;
    ~ForeignSection() { close(); }
    ForeignSection(const ForeignSection&) = delete;
    ForeignSection& operator=(const ForeignSection&) = delete;

    // Creates (or opens) the mapping with size bytes and fills them with fill.
    bool create(const wchar_t* name, std::uint32_t size, std::uint8_t fill);
    // Creates a named mutex instead, which makes a mapping of that name impossible.
    bool createMutex(const wchar_t* name);
    void close();

private:
    win::KernelHandle handle_;
    win::MappedView view_;
};

}  // namespace haulwyn::test

#endif
