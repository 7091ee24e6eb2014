/*
 * m_sender and m_receiver are declared before m_link, so they already exist when the link takes
 * them.
 */
#include "cli/program_link.h"

#include "transport/host_adapter.h"
#include "transport/network_adapters.h"

namespace netlark {

ProgramLink::ProgramLink() : m_link(m_sender, m_receiver, readHostAdapterAddress, localNetworks) {}

} // namespace netlark
