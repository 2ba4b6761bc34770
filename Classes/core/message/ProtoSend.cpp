/*
 * Defines the destructor and moves where Message is a complete type, which unique_ptr needs to
 * delete it.
 */
#include "core/message/ProtoSend.h"

#include <google/protobuf/message.h>

ProtoSend::ProtoSend(std::unique_ptr<google::protobuf::Message> request, bool withLoading)
    : BaseMessage(kKind), message(std::move(request)), showLoading(withLoading) {}

ProtoSend::~ProtoSend() = default;
ProtoSend::ProtoSend(ProtoSend&&) noexcept = default;
ProtoSend& ProtoSend::operator=(ProtoSend&&) noexcept = default;
