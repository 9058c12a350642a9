/*
 * Plays the game's side of the telemetry SDK: it loads the plugin DLL, hands it the function
 * pointers a game would supply and records its registrations and log lines. Tests then send
 * channels and events, which are looked up among the active registrations and passed to the
 * plugin's callbacks on the calling thread. The SDK functions carry no pointer to their game, so
 * they reach it through one process-wide pointer, which limits the process to one FakeGame at a
 * time. Results are read back from the named shared memory, and small builders supply typed values
 * and attribute lists.
 */
#include "fake_game.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace haulwyn::test {
namespace {

constexpr wchar_t kBlockName[] = L"Local\\SCSTelemetry";
constexpr std::size_t kBlockSize = 32768;

// Set by the constructor and cleared by the destructor. The static callbacks test it for null, so
// a call that arrives without a game is refused or ignored.
FakeGame* current = nullptr;

// Zeroes the whole value first, so that padding and the parts of the union a builder does not set
// are 0 and not stack contents.
scs_value_t typed(scs_value_type_t type) {
    scs_value_t value;
    std::memset(&value, 0, sizeof value);
    value.type = type;
    return value;
}

}  // namespace

scs_value_t boolValue(bool v) {
    scs_value_t value = typed(SCS_VALUE_TYPE_bool);
    // The SDK holds a bool in a byte, written here as exactly 0 or 1.
    value.value_bool.value = v ? 1 : 0;
    return value;
}
scs_value_t s32Value(std::int32_t v) {
    scs_value_t value = typed(SCS_VALUE_TYPE_s32);
    value.value_s32.value = v;
    return value;
}
scs_value_t u32Value(std::uint32_t v) {
    scs_value_t value = typed(SCS_VALUE_TYPE_u32);
    value.value_u32.value = v;
    return value;
}
scs_value_t u64Value(std::uint64_t v) {
    scs_value_t value = typed(SCS_VALUE_TYPE_u64);
    value.value_u64.value = v;
    return value;
}
scs_value_t s64Value(std::int64_t v) {
    scs_value_t value = typed(SCS_VALUE_TYPE_s64);
    value.value_s64.value = v;
    return value;
}
scs_value_t floatValue(float v) {
    scs_value_t value = typed(SCS_VALUE_TYPE_float);
    value.value_float.value = v;
    return value;
}
scs_value_t doubleValue(double v) {
    scs_value_t value = typed(SCS_VALUE_TYPE_double);
    value.value_double.value = v;
    return value;
}
scs_value_t fvectorValue(float x, float y, float z) {
    scs_value_t value = typed(SCS_VALUE_TYPE_fvector);
    value.value_fvector = {x, y, z};
    return value;
}
scs_value_t dvectorValue(double x, double y, double z) {
    scs_value_t value = typed(SCS_VALUE_TYPE_dvector);
    value.value_dvector = {x, y, z};
    return value;
}
scs_value_t eulerValue(float heading, float pitch, float roll) {
    scs_value_t value = typed(SCS_VALUE_TYPE_euler);
    value.value_euler = {heading, pitch, roll};
    return value;
}
scs_value_t fplacementValue(float x, float y, float z, float heading, float pitch, float roll) {
    scs_value_t value = typed(SCS_VALUE_TYPE_fplacement);
    value.value_fplacement.position = {x, y, z};
    value.value_fplacement.orientation = {heading, pitch, roll};
    return value;
}
scs_value_t dplacementValue(double x, double y, double z, float heading, float pitch,
                            float roll) {
    scs_value_t value = typed(SCS_VALUE_TYPE_dplacement);
    value.value_dplacement.position = {x, y, z};
    value.value_dplacement.orientation = {heading, pitch, roll};
    return value;
}
// Stores the pointer and not the characters: the text must live until the value has been sent. A
// null pointer is allowed and gives a string value without text.
scs_value_t stringValue(const char* text) {
    scs_value_t value = typed(SCS_VALUE_TYPE_string);
    value.value_string.value = text;
    return value;
}

// --- AttributeList

AttributeList::AttributeList() {
    // An attribute array has no count; the SDK ends it with an entry whose name is null. The
    // constructor adds that entry, so even an empty list is a valid array.
    scs_named_value_t end;
    std::memset(&end, 0, sizeof end);
    entries_.push_back(end);
}

// Copies the text so that callers may pass temporaries. The returned pointer goes into an entry,
// so storage_ must not move its strings as it grows: a short string keeps its characters inside
// the object itself.
const char* AttributeList::keep(std::string_view text) {
    storage_.emplace_back(text);
    return storage_.back().c_str();
}

AttributeList& AttributeList::add(std::string_view name, const scs_value_t& value,
                                  scs_u32_t index) {
    scs_named_value_t entry;
    std::memset(&entry, 0, sizeof entry);
    entry.name = keep(name);
    entry.index = index;
    entry.value = value;
    // Inserts before the end entry, which therefore stays last. Attributes keep the order in which
    // they were added, and the same name may occur more than once.
    entries_.insert(entries_.end() - 1, entry);
    return *this;
}

AttributeList& AttributeList::text(std::string_view name, std::string_view text,
                                   scs_u32_t index) {
    // The value text and the name are both copied, so neither argument has to outlive the call.
    return add(name, stringValue(keep(text)), index);
}

AttributeList& AttributeList::nullText(std::string_view name, scs_u32_t index) {
    return add(name, stringValue(nullptr), index);
}

// --- FakeGame

FakeGame::FakeGame(std::wstring pluginPath) : pluginPath_(std::move(pluginPath)) {
    // Checked before current is assigned. The destructor does not run for an object whose
    // constructor threw, so the game that already exists stays registered.
    if (current != nullptr) throw std::logic_error("only one FakeGame at a time");
    current = this;
    // A DLL that cannot be loaded does not throw; tests find out through loaded().
    load();
}

FakeGame::~FakeGame() {
    // Unloads while current is still set, so that log or unregister calls the plugin makes while
    // it goes away still reach this object.
    unload();
    current = nullptr;
}

std::wstring FakeGame::defaultPluginPath() {
    wchar_t path[MAX_PATH] = {};
    // With a null module this yields the path of the running test program, and the plugin is
    // expected beside it, whatever the working directory is.
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    const std::size_t slash = folder.find_last_of(L"\\/");
    // Keeps the separator: for C:\t\tests.exe the last one is at 4, so 5 characters remain and the
    // result is C:\t\haulwyn.dll. Without a separator just the bare file name is left.
    folder.resize(slash == std::wstring::npos ? 0 : slash + 1);
    return folder + L"haulwyn.dll";
}

void FakeGame::load() {
    HMODULE module = LoadLibraryW(pluginPath_.c_str());
    if (module == nullptr) return;
    module_.reset(module);
    // A missing export gives a null pointer, which initRaw and shutdown test for. The step through
    // void* avoids compiler warnings about casts between unlike function types.
    init_ = reinterpret_cast<scs_telemetry_init_t>(
        reinterpret_cast<void*>(GetProcAddress(module, "scs_telemetry_init")));
    shutdown_ = reinterpret_cast<scs_telemetry_shutdown_t>(
        reinterpret_cast<void*>(GetProcAddress(module, "scs_telemetry_shutdown")));
}

// Does not call the plugin's shutdown function; a test that wants an orderly end calls shutdown()
// first.
void FakeGame::unload() {
    if (!module_) return;
    module_.reset();
    init_ = nullptr;
    shutdown_ = nullptr;
    // The recorded callbacks point into the unloaded DLL. Marking them inactive makes the send
    // functions return false instead of jumping there.
    dropRegistrations();
}

// The rules for failing registrations and the log lines outlive a reload, so a test can prepare
// them for the next init.
bool FakeGame::reload() {
    unload();
    load();
    return loaded();
}

void FakeGame::failEvent(scs_event_t event, scs_result_t result) {
    eventFailures_.emplace_back(event, result);
}

void FakeGame::failChannel(std::string name, scs_u32_t index, scs_result_t result) {
    channelFailures_.push_back({std::move(name), index, result});
}

// The function is asked when no other rule has refused the channel, and its answer becomes the
// result of the registration.
void FakeGame::setChannelResult(std::function<scs_result_t(std::string_view, scs_u32_t)> decide) {
    channelResult_ = std::move(decide);
}

void FakeGame::clearFailures() {
    eventFailures_.clear();
    channelFailures_.clear();
    channelResult_ = nullptr;
}

// The parameters point at the strings inside setup, so setup must live until the init call has
// returned. Logging and both registration functions can be left null to imitate an incomplete
// game.
scs_telemetry_init_params_t FakeGame::makeParams(const GameSetup& setup) const {
    scs_telemetry_init_params_t params;
    std::memset(&params, 0, sizeof params);
    params.game_name = setup.gameName.c_str();
    params.game_id = setup.gameId.c_str();
    params.game_version = setup.gameVersion;
    params.log = setup.withLog ? &FakeGame::logCallback : nullptr;
    params.register_for_event = setup.withEventRegistration ? &FakeGame::registerForEvent : nullptr;
    params.unregister_from_event = &FakeGame::unregisterFromEvent;
    params.register_for_channel =
        setup.withChannelRegistration ? &FakeGame::registerForChannel : nullptr;
    params.unregister_from_channel = &FakeGame::unregisterFromChannel;
    return params;
}

scs_result_t FakeGame::init(const GameSetup& setup) {
    const scs_telemetry_init_params_t params = makeParams(setup);
    return initRaw(setup.apiVersion, &params);
}

// Takes any version and any pointer, null included, so that tests can try parameters init() would
// not build.
scs_result_t FakeGame::initRaw(scs_u32_t apiVersion, const void* params) {
    if (init_ == nullptr) throw std::runtime_error("haulwyn.dll is not loaded");
    // Entries of an earlier run were kept as inactive until now; from here on the lists describe
    // the new run alone.
    events_.clear();
    channels_.clear();
    return init_(apiVersion, static_cast<const scs_telemetry_init_params_t*>(params));
}

void FakeGame::shutdown() {
    if (shutdown_ != nullptr) shutdown_();
    // Entries the plugin did not unregister itself become inactive here, as a game drops them
    // after shutdown, but they stay in the lists for inspection.
    dropRegistrations();
}

void FakeGame::dropRegistrations() {
    for (EventRegistration& event : events_) event.active = false;
    for (ChannelRegistration& channel : channels_) channel.active = false;
}

std::size_t FakeGame::logCount(scs_log_type_t type) const {
    return static_cast<std::size_t>(std::count_if(
        log_.begin(), log_.end(), [type](const LogLine& line) { return line.type == type; }));
}

std::vector<scs_event_t> FakeGame::registeredEvents() const {
    std::vector<scs_event_t> result;
    for (const EventRegistration& event : events_)
        if (event.active) result.push_back(event.event);
    return result;
}

std::size_t FakeGame::registeredChannelCount() const {
    return static_cast<std::size_t>(std::count_if(
        channels_.begin(), channels_.end(), [](const ChannelRegistration& c) { return c.active; }));
}

// Points into events_, so the result is good until the next registration or init changes that
// list. Inactive and refused entries are passed over.
const EventRegistration* FakeGame::findEvent(scs_event_t event) const {
    for (const EventRegistration& registration : events_)
        if (registration.active && registration.event == event) return &registration;
    return nullptr;
}

const ChannelRegistration* FakeGame::findChannel(std::string_view name, scs_u32_t index) const {
    for (const ChannelRegistration& channel : channels_)
        if (channel.active && channel.name == name && channel.index == index) return &channel;
    return nullptr;
}

// Returns false if the plugin has no active registration for exactly this name and index. True
// means the callback was called, not that the plugin stored the value.
bool FakeGame::sendChannel(std::string_view name, scs_u32_t index, const scs_value_t* value) {
    const ChannelRegistration* channel = findChannel(name, index);
    if (channel == nullptr || channel->callback == nullptr) return false;
    channel->callback(channel->name.c_str(), index, value, channel->context);
    return true;
}

bool FakeGame::sendEvent(scs_event_t event, const void* eventInfo) {
    const EventRegistration* registration = findEvent(event);
    if (registration == nullptr || registration->callback == nullptr) return false;
    registration->callback(event, eventInfo, registration->context);
    return true;
}

bool FakeGame::sendConfiguration(const char* id, const scs_named_value_t* attributes) {
    // The structure lives on the stack, so it is valid for the plugin just during the callback. A
    // null id or null attributes are passed on as they are.
    const scs_telemetry_configuration_t info{id, attributes};
    return sendEvent(SCS_TELEMETRY_EVENT_configuration, &info);
}

bool FakeGame::sendGameplayEvent(const char* id, const scs_named_value_t* attributes) {
    const scs_telemetry_gameplay_event_t info{id, attributes};
    return sendEvent(SCS_TELEMETRY_EVENT_gameplay, &info);
}

bool FakeGame::frameStart(scs_timestamp_t renderTime, scs_timestamp_t simulationTime,
                          scs_timestamp_t pausedSimulationTime, scs_u32_t flags) {
    scs_telemetry_frame_start_t info;
    std::memset(&info, 0, sizeof info);
    info.flags = flags;
    info.render_time = renderTime;
    info.simulation_time = simulationTime;
    info.paused_simulation_time = pausedSimulationTime;
    return sendEvent(SCS_TELEMETRY_EVENT_frame_start, &info);
}

void SCSAPI FakeGame::logCallback(scs_log_type_t type, scs_string_t message) {
    if (current == nullptr) return;
    // Copies the text, since the plugin may reuse its buffer as soon as the call returns. A null
    // message is recorded as an empty line.
    current->log_.push_back({type, message != nullptr ? std::string(message) : std::string()});
}

scs_result_t SCSAPI FakeGame::registerForEvent(scs_event_t event,
                                               scs_telemetry_event_callback_t callback,
                                               scs_context_t context) {
    if (current == nullptr) return SCS_RESULT_generic_error;
    scs_result_t result = SCS_RESULT_ok;
    if (callback == nullptr) result = SCS_RESULT_invalid_parameter;
    // Later checks overrule earlier ones: a second registration hides a null callback, and a
    // failure set by the test wins over both.
    if (current->findEvent(event) != nullptr) result = SCS_RESULT_already_registered;
    for (const auto& [failing, failure] : current->eventFailures_)
        if (failing == event) result = failure;
    // Refused attempts are recorded as well, with their result and as inactive, so a test can see
    // what was tried while no event is sent to them.
    current->events_.push_back({event, callback, context, result, result == SCS_RESULT_ok});
    return result;
}

scs_result_t SCSAPI FakeGame::unregisterFromEvent(scs_event_t event) {
    if (current == nullptr) return SCS_RESULT_generic_error;
    for (EventRegistration& registration : current->events_) {
        if (registration.active && registration.event == event) {
            registration.active = false;
            return SCS_RESULT_ok;
        }
    }
    return SCS_RESULT_not_found;
}

scs_result_t SCSAPI FakeGame::registerForChannel(scs_string_t name, scs_u32_t index,
                                                 scs_value_type_t type, scs_u32_t flags,
                                                 scs_telemetry_channel_callback_t callback,
                                                 scs_context_t context) {
    if (current == nullptr) return SCS_RESULT_generic_error;
    if (name == nullptr) return SCS_RESULT_invalid_parameter;
    const std::string copied(name);
    scs_result_t result = SCS_RESULT_ok;
    if (callback == nullptr) result = SCS_RESULT_invalid_parameter;
    if (current->findChannel(copied, index) != nullptr) result = SCS_RESULT_already_registered;
    // A failure set with SCS_U32_NIL applies to every index of the channel. If several match, the
    // one added last decides.
    for (const ChannelFailure& failure : current->channelFailures_)
        if (failure.name == copied && (failure.index == SCS_U32_NIL || failure.index == index))
            result = failure.result;
    if (result == SCS_RESULT_ok && current->channelResult_) result = current->channelResult_(copied, index);
    // Keeps both a copy of the name and the plugin's own pointer. Lookups use the copy, so they do
    // not depend on how long the plugin's string lives.
    current->channels_.push_back(
        {copied, index, type, flags, callback, context, result, result == SCS_RESULT_ok, name});
    return result;
}

scs_result_t SCSAPI FakeGame::unregisterFromChannel(scs_string_t name, scs_u32_t index,
                                                    scs_value_type_t type) {
    if (current == nullptr || name == nullptr) return SCS_RESULT_generic_error;
    for (ChannelRegistration& channel : current->channels_) {
        // The type has to match the registered one too; with another type the channel stays active
        // and the answer is not_found.
        if (channel.active && channel.name == name && channel.index == index &&
            channel.type == type) {
            channel.active = false;
            return SCS_RESULT_ok;
        }
    }
    return SCS_RESULT_not_found;
}

// --- BlockView

bool BlockView::exists() {
    // Opens the section just to see whether the name exists. An open mapping handle keeps the name
    // alive, so a BlockView that is still open makes this true even after the plugin has gone.
    const win::KernelHandle mapping(OpenFileMappingW(FILE_MAP_READ, FALSE, kBlockName));
    return static_cast<bool>(mapping);
}

bool BlockView::open() {
    close();
    win::KernelHandle mapping(OpenFileMappingW(FILE_MAP_READ, FALSE, kBlockName));
    if (!mapping) return false;
    win::MappedView view(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, kBlockSize));
    if (!view) return false;
    // Both steps work on locals first, so after a failure the object is closed and not half open.
    mapping_ = std::move(mapping);
    view_ = std::move(view);
    return true;
}

void BlockView::close() {
    // Both must go: the view holds the memory and the handle keeps the name in existence.
    view_.reset();
    mapping_.reset();
}

// Stops at the first zero byte or at size, so a field filled to its full width, which has no
// terminator, is returned whole.
std::string BlockView::text(std::size_t offset, std::size_t size) const {
    const char* start = reinterpret_cast<const char*>(data() + offset);
    std::size_t length = 0;
    while (length < size && start[length] != '\0') ++length;
    return std::string(start, length);
}

// Copies the entire block so that two moments can be compared byte by byte. The view must be open.
std::vector<std::uint8_t> BlockView::snapshot() const {
    return std::vector<std::uint8_t>(data(), data() + kBlockSize);
}

// --- ForeignSection

bool ForeignSection::create(const wchar_t* name, std::uint32_t size, std::uint8_t fill) {
    close();
    // INVALID_HANDLE_VALUE asks for memory backed by the paging file. If the name exists already,
    // Windows returns the existing section and ignores the size, so a test picks this moment while
    // the name is free.
    handle_.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name));
    if (!handle_) return false;
    view_.reset(MapViewOfFile(handle_.get(), FILE_MAP_ALL_ACCESS, 0, 0, size));
    if (!view_) {
        close();
        return false;
    }
    std::memset(view_.get(), fill, size);
    return true;
}

// Occupies a name with another kind of object. Mutexes and sections share one namespace, so
// creating a section under this name then fails.
bool ForeignSection::createMutex(const wchar_t* name) {
    close();
    handle_.reset(CreateMutexW(nullptr, FALSE, name));
    return static_cast<bool>(handle_);
}

void ForeignSection::close() {
    view_.reset();
    handle_.reset();
}

// The thread starts running as soon as thread_ is initialised. What run() uses must therefore be
// declared before thread_ in the class, since members are initialised in the order of their
// declaration.
GameThread::GameThread(Step begin, Step frame)
    : begin_(std::move(begin)), frame_(std::move(frame)), thread_([this] { run(); }) {}

GameThread::~GameThread() {
    // The flag is read between frames, so join() waits until the current frame step has returned
    // and the game is shut down.
    stop_ = true;
    thread_.join();
}

void GameThread::run() {
    // Built on this thread, so that loading, init, all sends and shutdown come from one thread, as
    // in a game. No other FakeGame may exist meanwhile, because its constructor throws.
    FakeGame game;
    if (!game.loaded() || game.init() != SCS_RESULT_ok) {
        // The thread ends here without calling either step; the destructor can still join it.
        failed_ = true;
        return;
    }
    begin_(game);
    while (!stop_) frame_(game);
    game.shutdown();
}

// Appends fifteen attributes and returns the same list, so a caller can go on adding. The job
// market, the special-job flag and the two cargo unit values are left out.
AttributeList& applesPragueToBerlin(AttributeList& job, std::uint32_t deliveryTime, std::uint32_t plannedKm) {
    job.text("cargo.id", "apples").text("cargo", "Apples").add("cargo.mass", floatValue(18000.0f));
    job.text("source.city.id", "prague").text("source.city", "Prague");
    job.text("source.company.id", "tradeaux").text("source.company", "Tradeaux");
    job.text("destination.city.id", "berlin").text("destination.city", "Berlin");
    job.text("destination.company.id", "posped").text("destination.company", "Posped");
    job.add("income", u64Value(12000)).add("delivery.time", u32Value(deliveryTime));
    return job.add("planned_distance.km", u32Value(plannedKm)).add("cargo.loaded", boolValue(true));
}

AttributeList& scaniaS(AttributeList& truck) {
    truck.text("brand_id", "scania").text("brand", "Scania").text("id", "vehicle.scania.s_2016");
    return truck.text("name", "S").add("fuel.capacity", floatValue(800.0f));
}

AttributeList& boxTrailer(AttributeList& trailer) { return trailer.text("id", "scs.box").text("name", "Box trailer"); }

}  // namespace haulwyn::test
