SELECT SUM(OperateItems.RMB) Total
FROM "OperateItems.DB" OperateItems
WHERE (OperateItems.InOrOut = :TmpInOrOut)
  AND (OperateItems.ExecDate >= CAST(:CurYear AS VARCHAR(4)) || "-01-01")
  AND (OperateItems.ExecDate <= CAST(:CurYear AS VARCHAR(4)) || "-03-31")
