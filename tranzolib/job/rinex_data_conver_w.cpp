// The wide job's slots: each converts its texts and calls the ANSI job.
#include "rinex_data_conver_w.h"

#include <string>
#include <vector>

#include "wide_text.h"

namespace {
// ANSI buffers for wide out-buffers of n characters (AnsiBufferSize each),
// filled by the ANSI job, then converted into the
// caller's buffers. With no room (n < 1) nothing is written.
class AnsiBuffers {
public:
    // Members are initialised in declaration order, so size_ is ready when bytes_ is sized. One
    // block holds all slots: two buffers for n = 260 take 2 x 521 = 1042 bytes. The fallback of 1
    // keeps a size below one from becoming a huge size_t. The zero fill makes a slot that the job
    // leaves alone read as an empty text.
    AnsiBuffers(int count, int n)
        : n_(n), size_(AnsiBufferSize(n)),
          bytes_(static_cast<size_t>(count) * static_cast<size_t>(size_ > 0 ? size_ : 1), '\0') {}
    // Slot i begins i * size_ bytes into the block, and i must stay below the count given to the
    // constructor. Without a size the result is null, so the ANSI job is not handed the one-byte
    // filler as if it were a buffer.
    char* operator[](int i) { return size_ > 0 ? &bytes_[static_cast<size_t>(i) * size_] : nullptr; }
    // The length to hand the ANSI job.
    int Size() const { return size_; }
    // Buffer i back into `out` when the caller gave one.
    void ToWide(int i, wchar_t* out) {
        // A null `out` stands for a text the caller does not want. The limit passed on is n_, the
        // caller's length in wide characters, not the byte size of the slot.
        if (out && n_ > 0) AnsiToWide((*this)[i], out, n_);
    }

private:
    int n_;
    int size_;
    // Never resized after construction, so slot pointers stay valid until this object goes out of
    // scope.
    std::vector<char> bytes_;
};

// A null wide text stays null (the ANSI job takes it as empty, or as absent
// where that differs).
struct Ansi {
    // The conversion runs for a null text too, so `present` has to record the difference: `value`
    // alone could not tell null from an empty text.
    explicit Ansi(const wchar_t* text) : present(text != nullptr), value(WideToAnsi(text)) {}
    // The pointer leads into `value` and dies with this object. A temporary Ansi in an argument
    // list lives until the full expression ends, which covers the ANSI job's call but nothing
    // after it.
    const char* get() const { return present ? value.c_str() : nullptr; }
    bool present;
    std::string value;
};

// Converts the four names of one side of a group and keeps null at both levels: a null array
// yields null from get(), a null entry yields a null pointer. For example {L"a.obs", null, null,
// null} becomes {"a.obs", null, null, null}.
struct AnsiNames {
    explicit AnsiNames(const wchar_t* const names[4]) : present(names != nullptr) {
        for (int i = 0; i < 4; ++i) {
            // The text is stored before its c_str() is taken, because assigning a string can move
            // its characters. The pointers lead into this object's own texts, so a copied
            // AnsiNames would still point at the original's; use it as a named local.
            texts[i] = WideToAnsi(names ? names[i] : nullptr);
            pointers[i] = names && names[i] ? texts[i].c_str() : nullptr;
        }
    }
    // Points at the member array, so the object has to outlive the call that receives it.
    const char** get() { return present ? pointers : nullptr; }
    bool present;
    std::string texts[4];
    const char* pointers[4];
};
}  // namespace

// The run procedure is handed the inner ANSI job, not this object, so whatever it reads or reports
// through that job is ANSI text.
RinexDataConverW::RinexDataConverW(RinexDataConverA::RunProcedure run)
    : job_(run, ObsOnlyNaming::kNavOnly) {}

int RinexDataConverW::GetStatus() { return job_.GetStatus(); }
// The text is converted before the ANSI job is entered, so no lock of that job is held during the
// conversion.
void RinexDataConverW::SetStatus(int code, const wchar_t* text) { job_.SetStatus(code, Ansi(text).get()); }
int RinexDataConverW::GetAbort() { return job_.GetAbort(); }
void RinexDataConverW::GetProgress(float* percent) { job_.GetProgress(percent); }
void RinexDataConverW::GetGroupProgress(int* group, float* percent) { job_.GetGroupProgress(group, percent); }
int RinexDataConverW::GetUseGps() { return job_.GetUseGps(); }
int RinexDataConverW::GetUseGlonass() { return job_.GetUseGlonass(); }
void RinexDataConverW::GetOverwriteMode(int* always, int* ask, int* never) {
    job_.GetOverwriteMode(always, ask, never);
}
void RinexDataConverW::SetProgress(float percent) { job_.SetProgress(percent); }
void RinexDataConverW::SetGroupProgress(int group, float percent) { job_.SetGroupProgress(group, percent); }
// The queue holds ANSI strings; PopMessage converts them back when they are taken out.
int RinexDataConverW::AddMessage(const wchar_t* text) { return job_.AddMessage(Ansi(text).get()); }

int RinexDataConverW::GetGroupCount() { return job_.GetGroupCount(); }

int RinexDataConverW::GetGroup(int index, wchar_t* input, wchar_t* output, int n) {
    AnsiBuffers buffers(2, n);
    // On failure the method returns before either conversion, so the caller's buffers keep their
    // old contents.
    if (!job_.GetGroup(index, buffers[0], buffers[1], buffers.Size())) return 0;
    buffers.ToWide(0, input);
    buffers.ToWide(1, output);
    return 1;
}

void RinexDataConverW::SetAbort(int flag) { job_.SetAbort(flag); }

int RinexDataConverW::SetGroup(int index, const wchar_t* input, const wchar_t* output) {
    return job_.SetGroup(index, Ansi(input).get(), Ansi(output).get());
}

int RinexDataConverW::AddGroup(const wchar_t* input, const wchar_t* output) {
    return job_.AddGroup(Ansi(input).get(), Ansi(output).get());
}

int RinexDataConverW::GetGroupFiles(int index, wchar_t* inputs[4], wchar_t* outputs[4], int n) {
    AnsiBuffers buffers(8, n);
    // Slots 0 to 3 take the input names and 4 to 7 the output names; the loop below relies on this
    // split. All eight are requested even if the caller wants fewer. With n = 260 the block is 8 x
    // 521 = 4168 bytes.
    char* in[4] = {buffers[0], buffers[1], buffers[2], buffers[3]};
    char* out[4] = {buffers[4], buffers[5], buffers[6], buffers[7]};
    if (!job_.GetGroupFiles(index, in, out, buffers.Size())) return 0;
    for (int i = 0; i < 4; ++i) {
        // A null array is treated like four null entries, and ToWide skips each null, so a caller
        // may ask for one side only or for single names.
        buffers.ToWide(i, inputs ? inputs[i] : nullptr);
        buffers.ToWide(4 + i, outputs ? outputs[i] : nullptr);
    }
    return 1;
}

int RinexDataConverW::SetGroupFiles(int index, const wchar_t* inputs[4], const wchar_t* outputs[4]) {
    // Both sides are named locals, so their pointer arrays and texts last through the call on the
    // next line.
    AnsiNames in(inputs), out(outputs);
    return job_.SetGroupFiles(index, in.get(), out.get());
}

int RinexDataConverW::AddGroupFiles(const wchar_t* inputs[4], const wchar_t* outputs[4]) {
    AnsiNames in(inputs), out(outputs);
    return job_.AddGroupFiles(in.get(), out.get());
}

void RinexDataConverW::RemoveAllGroups() { job_.RemoveAllGroups(); }
int RinexDataConverW::RemoveGroup(int index) { return job_.RemoveGroup(index); }
void RinexDataConverW::SetMakeRaw(int b, int e, int s) { job_.SetMakeRaw(b, e, s); }
void RinexDataConverW::SetMakeRinex(int obs, int nav, int glonassNav, int met) {
    job_.SetMakeRinex(obs, nav, glonassNav, met);
}
void RinexDataConverW::GetMakeRaw(int* b, int* e, int* s) { job_.GetMakeRaw(b, e, s); }
void RinexDataConverW::GetMakeRinex(int* obs, int* nav, int* glonassNav, int* met) {
    job_.GetMakeRinex(obs, nav, glonassNav, met);
}
void RinexDataConverW::SetUseGps(int flag) { job_.SetUseGps(flag); }
void RinexDataConverW::SetUseGlonass(int flag) { job_.SetUseGlonass(flag); }
int RinexDataConverW::GetDirection() { return job_.GetDirection(); }
void RinexDataConverW::SetDirection(int direction) { job_.SetDirection(direction); }
float RinexDataConverW::GetTotalProgress() { return job_.GetTotalProgress(); }
void RinexDataConverW::SetTotalProgress(float percent) { job_.SetTotalProgress(percent); }
void RinexDataConverW::SetOverwriteMode(int always, int ask, int never) {
    job_.SetOverwriteMode(always, ask, never);
}
int RinexDataConverW::Start(int async) { return job_.Start(async); }
void RinexDataConverW::ClearMessages() { job_.ClearMessages(); }

const wchar_t* RinexDataConverW::GetStatusText() {
    // The result points at this object's own array, which each call overwrites, so a caller that
    // wants to keep the text copies it. If the conversion fails the text becomes empty instead of
    // leaving the previous status on show.
    if (!AnsiToWide(job_.GetStatusText(), statusText_, kStatusTextSize)) statusText_[0] = L'\0';
    return statusText_;
}

int RinexDataConverW::GetRawResults(int* b, int* e, int* s, int group) {
    return job_.GetRawResults(b, e, s, group);
}
int RinexDataConverW::GetRinexResults(int* obs, int* nav, int* glonassNav, int* met, int group) {
    return job_.GetRinexResults(obs, nav, glonassNav, met, group);
}

int RinexDataConverW::PopMessage(wchar_t* buffer, int n) {
    // Checked before the ANSI job is asked, because a pop takes the message off the queue: without
    // room for it here, the message would be gone unread. This way 0 comes back and the queue is
    // untouched.
    if (!buffer || n < 1) return 0;
    AnsiBuffers line(1, n);
    if (!job_.PopMessage(line[0], line.Size())) return 0;
    line.ToWide(0, buffer);
    return 1;
}

void RinexDataConverW::SetNavAdditionalData(const wchar_t* comments, const wchar_t* agency) {
    job_.SetNavAdditionalData(Ansi(comments).get(), Ansi(agency).get());
}

void RinexDataConverW::SetMetAdditionalData(float pressure, float dryTemperature, float humidity,
                                            float zenithWetDelay, int32_t time, const wchar_t* station,
                                            const wchar_t* comments, const wchar_t* agency) {
    // The numbers pass through unchanged; only the three texts need converting.
    job_.SetMetAdditionalData(pressure, dryTemperature, humidity, zenithWetDelay, time, Ansi(station).get(),
                              Ansi(comments).get(), Ansi(agency).get());
}

void RinexDataConverW::SetAntennaData(const wchar_t* antennaSerial, const wchar_t* antennaType,
                                      float deltaVertical, float offsetEast, float offsetNorth, float radius,
                                      float slantDistance) {
    job_.SetAntennaData(Ansi(antennaSerial).get(), Ansi(antennaType).get(), deltaVertical, offsetEast,
                        offsetNorth, radius, slantDistance);
}

void RinexDataConverW::SetObsAdditionalData(const wchar_t* agencyCreating, const wchar_t* agencyObserving,
                                            const wchar_t* comments, const wchar_t* stationName,
                                            const wchar_t* stationNumber, const wchar_t* observer,
                                            const wchar_t* receiverSerial, int allOptionalHeaders) {
    // Seven neighbouring arguments have the same type, so swapping two would still compile. Their
    // order has to match the ANSI method and the getter below.
    job_.SetObsAdditionalData(Ansi(agencyCreating).get(), Ansi(agencyObserving).get(), Ansi(comments).get(),
                              Ansi(stationName).get(), Ansi(stationNumber).get(), Ansi(observer).get(),
                              Ansi(receiverSerial).get(), allOptionalHeaders);
}

void RinexDataConverW::GetNavAdditionalData(wchar_t* comments, wchar_t* agency, int n) {
    AnsiBuffers texts(2, n);
    // The ANSI getter reports no result, so both slots are converted back unconditionally.
    job_.GetNavAdditionalData(texts[0], texts[1], texts.Size());
    texts.ToWide(0, comments);
    texts.ToWide(1, agency);
}

void RinexDataConverW::GetMetAdditionalData(float* pressure, float* dryTemperature, float* humidity,
                                            float* zenithWetDelay, int32_t* time, wchar_t* station,
                                            wchar_t* comments, wchar_t* agency, int n) {
    AnsiBuffers texts(3, n);
    // The numeric results go straight into the caller's variables, and the texts take the detour
    // through slots 0 to 2. The single n applies to all three text buffers.
    job_.GetMetAdditionalData(pressure, dryTemperature, humidity, zenithWetDelay, time, texts[0], texts[1],
                              texts[2], texts.Size());
    texts.ToWide(0, station);
    texts.ToWide(1, comments);
    texts.ToWide(2, agency);
}

void RinexDataConverW::GetAntennaData(wchar_t* antennaSerial, wchar_t* antennaType, float* deltaVertical,
                                      float* offsetEast, float* offsetNorth, float* radius, float* slantDistance,
                                      int n) {
    AnsiBuffers texts(2, n);
    job_.GetAntennaData(texts[0], texts[1], deltaVertical, offsetEast, offsetNorth, radius, slantDistance,
                        texts.Size());
    texts.ToWide(0, antennaSerial);
    texts.ToWide(1, antennaType);
}

void RinexDataConverW::GetObsAdditionalData(wchar_t* agencyCreating, wchar_t* agencyObserving, wchar_t* comments,
                                            wchar_t* stationName, wchar_t* stationNumber, wchar_t* observer,
                                            wchar_t* receiverSerial, int* allOptionalHeaders, int n) {
    AnsiBuffers texts(7, n);
    job_.GetObsAdditionalData(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6],
                              allOptionalHeaders, texts.Size());
    // Listed in the slot order of the call above, so that index i names the same text in both; for
    // example slot 3 and outs[3] are the station name.
    wchar_t* outs[7] = {agencyCreating, agencyObserving, comments, stationName, stationNumber, observer,
                        receiverSerial};
    // Null entries are skipped, so a caller may fetch only some of the seven texts.
    for (int i = 0; i < 7; ++i) texts.ToWide(i, outs[i]);
}
