/*
 * Copies one task record into plain fields, covering its texts, target, rewards and jump data.
 * Nothing is resolved here: texts stay keys, and reward and picture numbers stay row ids for the
 * reader to look up.
 */
#include "config/rows/TaskItem.h"

#include "Protocol/tables/task.pb.h"

// record.m_type() is read twice, so m_type and m_taskType start out equal; a record of type 2 sets
// both to 2. Both are public, so code that changes one must change the other too. A number not set
// in the record reads as its protobuf default, which is 0 unless the schema names another, and a 0
// in m_reward1id stands for no reward.
TaskItem::TaskItem(const TableProto::task& record)
    : m_name(record.m_name()),
      m_type(static_cast<int>(record.m_type())),
      m_des(record.m_des()),
      m_target_des(record.m_target_des()),
      m_condition1(static_cast<int>(record.m_condition1())),
      m_condition2(static_cast<int>(record.m_condition2())),
      m_followtask(static_cast<int>(record.m_followtask())),
      m_target_type(static_cast<int>(record.m_target_type())),
      m_target(static_cast<int>(record.m_target())),
      m_value(static_cast<int>(record.m_value())),
      m_need_clear(static_cast<int>(record.m_need_clear())),
      m_exp(static_cast<int>(record.m_exp())),
      m_food(static_cast<int>(record.m_food())),
      m_iron(static_cast<int>(record.m_iron())),
      m_crystal(static_cast<int>(record.m_crystal())),
      m_gold(static_cast<int>(record.m_gold())),
      m_reward1(static_cast<int>(record.m_reward1())),
      m_reward1id(static_cast<int>(record.m_reward1id())),
      m_reward1_number(static_cast<int>(record.m_reward1_number())),
      m_reward2(static_cast<int>(record.m_reward2())),
      m_reward2id(static_cast<int>(record.m_reward2id())),
      m_reward2_number(static_cast<int>(record.m_reward2_number())),
      m_target_jump(static_cast<int>(record.m_target_jump())),
      m_guild_exp(static_cast<int>(record.m_guild_exp())),
      m_guild_metal(static_cast<int>(record.m_guild_metal())),
      m_guild_grain(static_cast<int>(record.m_guild_grain())),
      m_guild_crystal(static_cast<int>(record.m_guild_crystal())),
      m_score(static_cast<int>(record.m_score())),
      m_guild_score(static_cast<int>(record.m_guild_score())),
      m_active_score(static_cast<int>(record.m_active_score())),
      m_pic(static_cast<int>(record.m_pic())),
      m_taskType(static_cast<int>(record.m_type())),
      m_target_guide(static_cast<int>(record.m_target_guide())),
      m_location(static_cast<int>(record.m_location())) {
    // Assigned in the body because the id belongs to the base Item.
    m_id = static_cast<int>(record.m_id());
}
