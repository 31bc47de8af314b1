// Sessions and the request transport: the process-wide session table, the registered host
// message, the local end of a session and the exchange of one request and its reply through
// the session's shared view.
#pragma once

#include <cstdint>

#include "gen/ParameterBlock.h"
#include "zel32/session.h"

namespace zel {

// Size of the section every open creates, before rounding to the allocation granularity.
inline constexpr int32_t kSectionSize = 65536;
inline constexpr int32_t kSessionSlots = 4;

// Host commands: the first parameter of the registered message.
enum HostCommand : int32_t { kCommandOpen = 1, kCommandClose = 2, kCommandRequest = 4 };
// The host's answer to an accepted command.
inline constexpr intptr_t kHostAccepted = -1;

// Registers "MmfAppMessage"; runs while the library loads. 0 when the registration failed.
void RegisterHostMessage();
uint32_t HostMessage();

// Whether the context is live: its non-zero identifier and its host window stand together in
// one slot of the session table.
bool IsLiveSession(const SessionContext* context);
// Whether the non-zero identifier stands in the session table for any host window.
bool IsLiveSession(int32_t sessionId);
// Puts the identifier with its host window into the lowest free slot; false when the table is
// full.
bool AddLiveSession(int32_t sessionId, void* hostWindow);

// The local end of a session: tells the host with command 2, frees the slot of its identifier
// with its host window (another host's session with the same identifier keeps its slot),
// unmaps the view, closes the section handle and zeroes every word of the context but
// `reserved`.
void CloseSession(SessionContext* context);

// One request and its reply. True when the exchange took place and the reply holds a status,
// or the host sent no reply block; `reply` (empty on entry) then holds the parsed reply. False
// when the transport failed. A context without a live session sends nothing and gives true
// with an empty reply. A reply status of 32102 closes the session.
bool Transact(SessionContext* context, const char* requestName, const ParameterBlock& request,
              ParameterBlock& reply);

// Sends an empty request and returns the reply's status (CallRecordWith without leads or
// record): 32105 without a session, 32005 when the transport failed, 32258 when the reply holds
// no 4-byte status.
int32_t CallNoArgs(SessionContext* context, const char* requestName);

}  // namespace zel
